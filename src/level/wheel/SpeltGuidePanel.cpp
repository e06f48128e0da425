/*
 * Loops a hand along a list of points and joins neighbouring points with translucent lines. Build
 * makes the lines once, and each guide reuses them after EndGuide has hidden those of the one
 * before. Positions are read when a guide starts, so points that move later are not followed.
 */
#include "level/wheel/SpeltGuidePanel.h"

#include "ui/kit/Kit.h"

namespace {

/// Enough for the longest word.
constexpr int kLineCount = 7;
constexpr float kLineWidth = 16, kLineAlpha = 0.55f, kHandSize = 130;
constexpr Seconds kFadeTime = 0.5s, kGlideTime = 0.8s;

}  // namespace

void SpeltGuidePanel::Build() {
  SetBlocksInput(false);
  root_ = &Add("guide").SetActive(false);
  for (int i = 0; i < kLineCount; ++i) {
    Node& line = kit::Plate(*root_, "line", kit::Flat(kWhite, ShapeStyle::kRound), {0, kLineWidth});
    lines_.push_back(&line.SetPivot(Align::Left).SetColor(kit::Gold.bottom).SetAlpha(kLineAlpha));
  }
  guideHand_ = &kit::Icon(*root_, "hand", "Kit/hand", kHandSize).SetPivot({0.5f, 0.95f}).SetRotation(20);
}

void SpeltGuidePanel::TrySpeltGuide(const std::vector<Node*>& points) {
  if (points.size() < 2) return;
  EndGuide();
  root_->SetActive(true);
  const Vec2 start = points[0]->WorldPosition();
  guideHand_->SetActive(true).SetAlpha(0).SetWorldPosition(start);

  // The instant first step puts the hand back at the start on each repeat. With four points a
  // round takes 0.5 + 3 * 0.8 + 0.5 = 3.4 s.
  handMoveSequence_ = Tween::Sequence(WhileEnabled())
                          .Append(Tween::MoveWorld(*guideHand_, start, 0s))
                          .Append(Tween::Fade(*guideHand_, 1, kFadeTime));
  for (size_t i = 1; i < points.size(); ++i) {
    const Vec2 from = points[i - 1]->WorldPosition(), to = points[i]->WorldPosition();
    handMoveSequence_.Append(Tween::MoveWorld(*guideHand_, to, kGlideTime).SetEase(Ease::InOutSine));
    // Past the seventh segment the hand still glides, but there is no line left to draw.
    if (i > lines_.size()) continue;
    const Vec2 way = root_->ToLocal(to) - root_->ToLocal(from);
    lines_[i - 1]->SetActive(true).Sized(way.Length(), kLineWidth).SetRotation(way.Angle()).SetWorldPosition(from);
  }
  handMoveSequence_.Append(Tween::Fade(*guideHand_, 0, kFadeTime)).SetLoops(-1);
}

void SpeltGuidePanel::EndGuide() {
  KillTween();
  root_->SetActive(false);
}

// Leaves root_ as it is, so IsGuiding does not turn false until EndGuide hides it.
void SpeltGuidePanel::KillTween() {
  handMoveSequence_.Kill();
  guideHand_->SetActive(false);
  for (Node* line : lines_) line->SetActive(false);
}
