/*
 * Raises a sheet over a veil and reports a single yes or no, from the subclass or the back key, as
 * the way out begins; the node destroys itself when that has ended.
 */
#include "standins/StandInSheet.h"

#include "engine/scene/Input.h"
#include "ui/kit/Kit.h"

namespace {

constexpr float kWidth = 750, kRadius = 44;
/// The sheet reaches below the screen, which hides its lower corners.
constexpr float kOverhang = 80;
/// Above a banner.
constexpr int kSortingOrder = 50;

}  // namespace

void StandInSheet::Build() {
  Stretch().SetSorting(kOverlaySortingLayer, kSortingOrder).SetHitTarget(true);
  veil_ = &kit::Backing(*this, kit::Flat(kit::kNight.WithAlpha(0.4f), 0));
  sheet_ = &kit::Plate(*this, "sheet", kit::Paper(kRadius), {kWidth, 0})
                .SetPivot(Align::Bottom)
                .At(Align::Bottom, 0, -kOverhang);
  // The bottom padding adds the overhang, so the contents still end 44 above the screen's edge.
  sheet_->AddComponent<Stack>(StackLayout{.spacing = 26, .padding = {44, 44, 36, 44 + kOverhang}, .fitHeight = true});
  BuildSheet(*sheet_);

  Input::OnBackKey().Add(this, [this] { Answer(false); });
  kit::FadeIn(*veil_);
  kit::SlideIn(*sheet_, {0, offScreenY_});
}

void StandInSheet::Answer(bool yes) {
  if (IsAnswered()) return;
  Tween::Sequence(this).Append(kit::SlideOut(*sheet_, {0, offScreenY_})).Join(kit::FadeOut(*veil_)).OnComplete([this] {
    Destroy();
  });
  // The callback is emptied before it is called, so IsAnswered already holds inside it and a
  // second tap during the slide does nothing.
  std::exchange(onAnswer_, nullptr)(yes);
}
