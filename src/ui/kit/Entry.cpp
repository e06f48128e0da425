#include "ui/kit/Entry.h"

#include <algorithm>

namespace kit {
namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 disc{0, 9};
  Vec2 icon{0, 4};
  Vec2 tag{0, 17};
  Vec2 badge{-18, -16};
  Vec2 clock{30, 0};
  Vec2 time{20, 0};
} kPlaces;

constexpr Vec2 kTagSize{116, 34};
constexpr float kTagPadding = 14, kWidestTag = 146;

/// A time tag's pill and the room its clock and edges take from it.
constexpr Vec2 kTimeTagSize{224, 52};
constexpr float kTimeTagFrame = 68, kWidestTimeTag = 380;

/// A time tag's pill, which widens with a long caption and then gives it a second line, rather than shrinking it
/// past reading or letting it run over its edges.
class TimeTagPlate : public Shape {
 public:
  TimeTagPlate() : Shape(Flat(kInk, ShapeStyle::kRound)) { SetSize(kTimeTagSize); }

  void SetLabel(Label& label) { label_ = &label; }

 protected:
  void UpdateLayout() override {
    if (!label_) return;
    const float width = std::clamp(label_->PreferredSize().x + kTimeTagFrame, kTimeTagSize.x, kWidestTimeTag);
    label_->Sized(width - kTimeTagFrame, 0);
    SetSize({width, std::max(kTimeTagSize.y, label_->TextRect().Size().y + 10)});
  }

 private:
  Label* label_ = nullptr;
};

}  // namespace

Entry::Entry(std::string_view icon, Action onClick) : Tappable({124, 128}, std::move(onClick)) {
  ShapeStyle disc = Paper(ShapeStyle::kRound);
  disc.fill = kCream;
  disc.borderWidth = 5;
  disc.borderColor = Gold.top;
  Node& face = Plate(Face(), "disc", disc, {110, 110}).SetPosition(kPlaces.disc);
  icon_ = &Icon(face, "icon", icon, 78);
  icon_->SetPosition(kPlaces.icon);
  tag_ =
      &Plate(Face(), "tag", Flat(kInk, ShapeStyle::kRound), kTagSize).SetAnchor(Align::Bottom).SetPosition(kPlaces.tag);
  label_ = &Text(*tag_, "text", "", Light(21), kTagSize.x - kTagPadding);
  badge_ = &Face().Add<Badge>("badge");
  badge_->SetAnchor(Align::TopRight).SetPosition(kPlaces.badge).SetActive(false);
}

void Entry::UpdateLayout() {
  // A long caption first widens its pill a little, then takes a second line in a taller one, rather than letters too
  // small to read.
  const float width = std::clamp(label_->PreferredSize().x + kTagPadding, kTagSize.x, kWidestTag);
  label_->Sized(width - kTagPadding, 0);
  tag_->Sized(width, std::max(kTagSize.y, label_->TextRect().Size().y + 6));
}

void Entry::SetCount(int count) {
  badge_->SetText(std::to_string(count));
  badge_->SetActive(count > 0);
}

Label& TimeTag(Node& parent, std::string name) {
  auto& tag = parent.Add<TimeTagPlate>(std::move(name));
  Icon(tag, "icon", "Shop/clock", 38).SetAnchor(Align::Left).SetPosition(kPlaces.clock);
  Label& label = Text(tag, "time", "", Light(30), kTimeTagSize.x - kTimeTagFrame);
  label.SetPosition(kPlaces.time);
  tag.SetLabel(label);
  return label;
}

}  // namespace kit
