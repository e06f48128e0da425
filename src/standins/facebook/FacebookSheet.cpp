#include "standins/facebook/FacebookSheet.h"

#include "engine/scene/Input.h"
#include "ui/kit/Kit.h"

namespace {

constexpr float kWidth = 750, kRadius = 44;
/// The sheet reaches below the screen, which hides its lower corners.
constexpr float kOverhang = 80;
constexpr Vec2 kOffScreen{0, -620};
/// Above a banner.
constexpr int kSortingOrder = 50;

}  // namespace

void FacebookSheet::Build() {
  Stretch().SetSorting(kOverlaySortingLayer, kSortingOrder).SetHitTarget(true);
  veil_ = &kit::Backing(*this, kit::Flat(kit::kNight.WithAlpha(0.4f), 0));
  sheet_ = &kit::Plate(*this, "sheet", kit::Paper(kRadius), {kWidth, 0})
                .SetPivot(Align::Bottom)
                .At(Align::Bottom, 0, -kOverhang);
  sheet_->AddComponent<Stack>(StackLayout{.spacing = 26, .padding = {44, 44, 36, 44 + kOverhang}, .fitHeight = true});
  kit::Text(*sheet_, "facebook", kit::Key("test_facebook_title"), kit::Muted(30), 600);

  kit::Paragraph(*sheet_, kit::Key("test_facebook_text"), 30);
  Shape& account = kit::ListRow(*sheet_, "account", 136);
  account.Style().fill = kit::Slate.top.Shaded(0.7f);
  kit::Icon(account, "picture", "UIImage/head/head_01", 104).At(Align::Left, 76, 0);
  TextStyle literal = kit::Ink(36);
  literal.tags = false;
  Label& name = kit::Text(account, "name", accountName_, literal, 420);
  name.SetPivot(Align::Left).At(Align::Left, 148, 0);
  name.EditStyle().align = Align::Left;

  Node& buttons = kit::Row(*sheet_);
  kit::Button(buttons, "facebook_cancel", kit::Slate, kit::Key("test_facebook_cancel"), [this] { Answer(false); },
              {300, 100});
  kit::Button(buttons, "facebook_continue", kit::Blue, kit::Key("test_facebook_continue"), [this] { Answer(true); },
              {300, 100});

  Input::OnBackKey().Add(this, [this] { Answer(false); });
  kit::FadeIn(*veil_);
  kit::SlideIn(*sheet_, kOffScreen);
}

void FacebookSheet::Answer(bool signedIn) {
  if (IsAnswered()) return;
  Tween::Sequence(this).Append(kit::SlideOut(*sheet_, kOffScreen)).Join(kit::FadeOut(*veil_)).OnComplete([this] {
    Destroy();
  });
  std::exchange(onAnswer_, nullptr)(signedIn);
}
