/*
 * Draws the progress of the current card on a bar and holds that bar back while footprints are on
 * their way. A refresh event with a bool sets the bar to its value from before the level; a later
 * event without one counts it up to the present value. The two flags carry the state between those
 * events, and hiding the button clears them, so the next OnEnable shows the present value without
 * a count.
 */
#include "activities/footprints/FootPrintBtn.h"

#include "activities/footprints/FootPrintDataManager.h"
#include "activities/footprints/FootPrintIds.h"
#include "activities/footprints/PostcardLook.h"
#include "activities/footprints/album/FootPrintView.h"
#include "services/analytics/Logger.h"
#include "ui/kit/Kit.h"
#include "ui/notice/NoticeManager.h"

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 album{44, 2};
  Vec2 gift{-46, 6};
} kPlaces;

constexpr Seconds kProgressTweenTime = 0.4s;

CardProgress CurrentProgress() {
  const auto& journey = FootPrintDataManager::Instance();
  // Once every card is finished none is in progress, and the last finished one keeps the bar full.
  const int inProgress = journey.GetInProgressCard();
  return journey.GetCardProgress(inProgress != 0 ? inProgress : journey.GetLastFinishedCard());
}

}  // namespace

FootPrintBtn::FootPrintBtn() : Tappable(kSize, [this] { OnBtnClicked(); }) {}

void FootPrintBtn::Build() {
  progress_ = &Face().Add<kit::Bar>("progress", Vec2{kSize.x - 130, 48});
  icon_ = &kit::Icon(Face(), "album", postcard::kAlbumIcon, 104).SetAnchor(Align::Left).SetPosition(kPlaces.album);
  kit::Icon(Face(), "gift", "Kit/gift", 88).SetAnchor(Align::Right).SetPosition(kPlaces.gift);
}

void FootPrintBtn::RegisterEvents() {
  // Clearing first keeps a repeated call from leaving two listeners, which would run each refresh
  // twice.
  RemoveEvents();
  EventCenter::AddListener(FootPrintEventKeys::EventRefreshFootPrint, &listening_,
                           [this](const EventObj& event) { RefreshProgress(event); });
}

void FootPrintBtn::RemoveEvents() { EventCenter::RemoveListeners(&listening_); }

void FootPrintBtn::OnEnable() {
  if (!isHomeEffectReadyMark_) ShowProgress(/*countUp=*/false);
}

void FootPrintBtn::OnDisable() {
  // Footprints that were on their way will not arrive now.
  isHomeEffectReadyMark_ = levelGroupProgressFlag_ = false;
}

void FootPrintBtn::RefreshProgress(const EventObj& event) {
  isHomeEffectReadyMark_ = !event.Param1.IsEmpty();
  if (isHomeEffectReadyMark_) return ShowProgressBeforeLevel(event.Param1.As<bool>());
  ShowProgress(/*countUp=*/true);
}

void FootPrintBtn::ShowProgressBeforeLevel(bool endedLevelGroup) {
  // A count still running would write over the value set below.
  countUp_.Kill();
  levelGroupProgressFlag_ = endedLevelGroup;
  const CardProgress progress =
      endedLevelGroup ? FootPrintDataManager::Instance().GetPreGroupEndProgress() : CurrentProgress();
  // GetPreGroupEndProgress has already taken the level off, so only the other case subtracts one
  // here.
  postcard::ShowProgress(*progress_, endedLevelGroup ? progress.done : progress.done - 1, progress.span);
}

void FootPrintBtn::ShowProgress(bool countUp) {
  countUp_.Kill();
  CardProgress progress = CurrentProgress();
  // By now the card in progress is already the next one, so the finished card is filled from its
  // own span: for a card of 5 levels the bar goes from 4/5 to 5/5. The flag is used up here, and
  // the next refresh shows the new card.
  if (std::exchange(levelGroupProgressFlag_, false)) {
    progress.done = progress.span = FootPrintDataManager::Instance().GetPreGroupEndProgress().span;
  }
  if (!countUp) return postcard::ShowProgress(*progress_, progress.done, progress.span);
  countUp_ = postcard::CountUp(*progress_, progress.done, progress.span, kProgressTweenTime);
  Tween::Punch(*icon_, 0.25f, 0.3s);
}

void FootPrintBtn::OnBtnClicked() {
  FootPrintView::OpenThroughClouds();
  const bool rewardWaits = NoticeManager::Instance().IsNotice("Home.Collection.FootPrint.Reward");
  Analysis::Logger::Log("click_footprint_btn", {{"fp_reward_notice", rewardWaits}});
}
