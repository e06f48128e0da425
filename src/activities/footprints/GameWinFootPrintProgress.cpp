/*
 * Counts the level just won onto the card's bar and, at the end of a level group, sends the gift
 * box off to be opened. DoProgressTween picks the card and builds one sequence in counting_, whose
 * last callback is OpenBoxFlight. That fades the panel and hides its box, and OnEnable puts both
 * back for the next showing. Hiding the node kills the sequence, so the box does not open
 * afterwards.
 */
#include "activities/footprints/GameWinFootPrintProgress.h"

#include "activities/footprints/FootPrintDataManager.h"
#include "activities/footprints/PostcardLook.h"
#include "config/tables/JourneyTables.h"
#include "core/Logging.h"
#include "economy/rewards/GiftBox.h"
#include "level/complete/GameWinBoxFlyPop.h"
#include "ui/kit/Kit.h"

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 progress{-30, 0};
  Vec2 showBox{-50, 8};
} kPlaces;

constexpr Seconds kProgressDelayTime = 1s, kProgressTweenTime = 0.4s, kBoxDelayTime = 0.25s;

/// What the box of the card just finished holds: the card's rewards, then the card, to look at.
std::vector<IGiftRewardItem> FinishedCardRewards() {
  const int cardId = FootPrintDataManager::Instance().GetLastFinishedCard();
  const DataFootp_Postcard* card = DataFootp_Postcard::Get(cardId);
  if (!card) {
    Logging::Error("GameWinFootPrintProgress: there is no postcard {}", cardId);
    return {};
  }
  // The second item carries the card's id in a hint of type FootPrintCard, by which the gift box's
  // card display recognises it.
  return {GiftPackedRewardItem{card->Rewards()},
          GiftSingleRewardItem{FakerHintType::GetFakerHint(FakerHintType::FootPrintCard, cardId)}};
}

}  // namespace

void GameWinFootPrintProgress::Build() {
  SetSize(kSize);
  panel_ = &Add("panel").Stretch();
  progress_ = &panel_->Add<kit::Bar>("progress", Vec2{kSize.x - 60, 44});
  progress_->SetPosition(kPlaces.progress);
  showBox_ = &panel_->Add<GiftBox>("box", 110.0f);
  showBox_->SetAnchor(Align::Right).SetPosition(kPlaces.showBox);
  AddClip(*panel_, "hide", [this](Tween clip) { clip.Append(kit::FadeOut(*panel_)); });
}

void GameWinFootPrintProgress::OnEnable() {
  // A "hide" clip still running would go on fading the panel after its alpha is restored.
  panel_->Get<Animator>()->StopAll();
  panel_->SetAlpha(1);
  showBox_->SetActive(true);
}

bool GameWinFootPrintProgress::DoProgressTween(bool isLevelGroup) {
  const auto& journey = FootPrintDataManager::Instance();
  const CardProgress progress =
      journey.GetCardProgress(isLevelGroup ? journey.GetLastFinishedCard() : journey.GetInProgressCard());
  counting_.Kill();
  // Without a card there is nothing to count. After an ordinary level that is still a success; at
  // a group's end false tells the caller to move on, as no box will fly.
  if (progress.span <= 0) return !isLevelGroup;
  const int end = isLevelGroup ? progress.span : progress.done;
  counting_ = Tween::Sequence(this)
                  .AppendInterval(kProgressDelayTime)
                  .Append(postcard::CountUp(*progress_, end, progress.span, kProgressTweenTime))
                  .AppendCallback([this] { kit::Sparkle(*this, progress_->WorldPosition(), 8, 160); });
  if (isLevelGroup) counting_.AppendInterval(kBoxDelayTime).AppendCallback([this] { OpenBoxFlight(); });
  return true;
}

void GameWinFootPrintProgress::OpenBoxFlight() {
  PlayClip(*panel_, "hide");
  UI().ShowPanel<GameWinBoxFlyPop>()->PrepareFlyBox(*showBox_, FinishedCardRewards());
  showBox_->SetActive(false);
}
