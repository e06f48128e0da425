#include "ui/kit/Entry.h"

namespace kit {

Entry::Entry(std::string_view icon, Action onClick) : Tappable({124, 128}, std::move(onClick)) {
  ShapeStyle disc = Paper(ShapeStyle::kRound);
  disc.fill = kCream;
  disc.borderWidth = 5;
  disc.borderColor = Gold.top;
  Node& face = Plate(Face(), "disc", disc, {110, 110}).At(0, 9);
  icon_ = &Icon(face, "icon", icon, 78);
  icon_->At(0, 4);
  Node& tag = Plate(Face(), "tag", Flat(kInk, ShapeStyle::kRound), {116, 34}).At(Align::Bottom, 0, 17);
  label_ = &Text(tag, "text", "", Light(21), 102);
  badge_ = &Face().Add<Badge>("badge");
  badge_->At(Align::TopRight, -18, -16).SetActive(false);
}

void Entry::SetCount(int count) {
  badge_->SetText(std::to_string(count));
  badge_->SetActive(count > 0);
}

Label& TimeTag(Node& parent, std::string name) {
  Node& tag = Plate(parent, std::move(name), Flat(kInk, ShapeStyle::kRound), {224, 52});
  Icon(tag, "icon", "Shop/clock", 38).At(Align::Left, 30, 0);
  Label& label = Text(tag, "time", "", Light(30), 156);
  label.At(20, 0);
  return label;
}

}  // namespace kit
