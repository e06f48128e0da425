/*
 * Darkens the level except for the wheel and one word's cells, and has a hand trace three letters
 * while nothing is spelt. PrepareData supplies the wheel and the display; without a display
 * LateUpdate does nothing. From then on LateUpdate drives the hand from the spelt length and the
 * stored progress, and `handAnimShowed_` lets it start or stop just once per change.
 */
#include "level/guide/Tutorial.h"

#include "level/grid/UILetterGrid.h"
#include "level/wheel/LetterContainerBase.h"
#include "level/wheel/LetterSpelt.h"
#include "level/wheel/SpeltDisplay.h"
#include "puzzle/play/GameManager.h"
#include "save/DGuide.h"
#include "ui/UGUIExtensions.h"
#include "ui/guide/GuideParts.h"
#include "ui/kit/Kit.h"

namespace {

constexpr int kDisplayOrder = 100;
constexpr Seconds kHandDelay = 0.5s, kHandFade = 0.5s, kHandMove = 0.8s, kLineFade = 0.3s, kLineHold = 2s;

}  // namespace

void Tutorial::Build() {
  veil_ = &Add<GuideVeil>("veil");
  connectGuideLineRoot_ = &Add("lines").SetAlpha(0);
  for (Node*& line : connectGuideLines_) {
    line = &kit::Plate(*connectGuideLineRoot_, "line", kit::Glass(), {0, 16}).SetPivot(Align::Left);
  }
  guideHand_ = &Add<GuideHand>("hand").SetAlpha(0);
}

void Tutorial::PrepareData(LetterContainerBase& container, SpeltDisplay& display) {
  container_ = &container;
  speltDisplay_ = &display;
  display.SetSorting(NameOf(PanelLayer::Top), kDisplayOrder);
  UnmaskLetterGrids(nullptr);
}

void Tutorial::UnmaskLetterGrids(const WordDataBase* word) {
  // The cutouts start afresh, so the wheel's has to be made again even when no word is given.
  veil_->Clear();
  if (container_) UnmaskSpeltRoundBg(*container_);
  if (!word) return;
  for (UILetterGridBase* cell : GameManager::Instance().CurGameView()->GetUILetterGrids(word->LetterDatas())) {
    if (cell) veil_->CutOut(cell->Bg());
  }
}

void Tutorial::UnmaskSpeltRoundBg(LetterContainerBase& container) {
  veil_->CutOut(container.RoundBg(), /*passesTouches=*/true);
}

void Tutorial::LateUpdate() {
  if (!speltDisplay_) return;
  if (speltDisplay_->WordLen() > 0) return StopHandAnimation();
  // The flag is set only once the progress allows a hand, and it stays set through the delay, so
  // later frames do not schedule a second one.
  if (DGuide::Instance().Progress() > Step2PreapareAct || std::exchange(handAnimShowed_, true)) return;
  Timer::After(&handAnimation_, kHandDelay, [this] { PlayHandAnimation(); });
}

void Tutorial::OnDisable() {
  StopHandAnimation();
  if (speltDisplay_) SortingLayerExtension::RemoveCanvasSortingLayer(*speltDisplay_);
}

void Tutorial::PlayHandAnimation() {
  std::array<Vec2, 3> points;
  if (!container_ || container_->LetterSpelts().size() < points.size()) return;
  // At Step2PreapareAct the trace runs over letters 1, 2, 0, otherwise over 0, 1, 2.
  const size_t first = DGuide::Instance().Progress() == Step2PreapareAct ? 1 : 0;
  for (size_t i = 0; i < points.size(); ++i) {
    points[i] = ToLocal(container_->LetterSpelts()[(first + i) % points.size()]->WorldPosition());
  }
  for (size_t i = 0; i < connectGuideLines_.size(); ++i) {
    const Vec2 leg = points[i + 1] - points[i];
    Node& line = *connectGuideLines_[i];
    line.SetPosition(points[i]).SetRotation(leg.Angle()).Sized(leg.Length(), line.Size().y);
  }
  Tween::Sequence(&handAnimation_)
      .AppendCallback([this, start = points[0]] { guideHand_->SetPosition(start); })
      .Append(Tween::Fade(*guideHand_, 1, kHandFade))
      .Append(Tween::Move(*guideHand_, points[1], kHandMove))
      .Append(Tween::Move(*guideHand_, points[2], kHandMove))
      .Append(Tween::Fade(*guideHand_, 0, kHandFade))
      .SetLoops(-1);
  // Both loops last 2.6 s (0.5 + 0.8 + 0.8 + 0.5 and 0.3 + 2 + 0.3), which keeps hand and lines in
  // step. Change one and the other has to follow.
  Tween::Sequence(&handAnimation_)
      .Append(Tween::Fade(*connectGuideLineRoot_, 1, kLineFade))
      .AppendInterval(kLineHold)
      .Append(Tween::Fade(*connectGuideLineRoot_, 0, kLineFade))
      .SetLoops(-1);
}

void Tutorial::StopHandAnimation() {
  if (!std::exchange(handAnimShowed_, false)) return;
  // Ends the delay and the loops before the fades below, which would otherwise compete with them
  // for the same opacity.
  handAnimation_.Renew();
  Tween::Fade(*guideHand_, 0, kHandFade);
  Tween::Fade(*connectGuideLineRoot_, 0, kHandFade);
}
