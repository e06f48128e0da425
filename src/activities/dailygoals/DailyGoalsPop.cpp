/*
 * Shows the daily goals panel and keeps its action button in step with the chests: claim while one
 * is ready, play otherwise. OnActivityRefresh hands over the data, and the rest reads it through
 * mActivityData, which is null before the first refresh and again after OnClose. While the panel
 * is open, a timer redraws the time left, and events for rewards and changed conditions redraw the
 * buttons. A claim passes from the button to the matching chest, and the buttons change when the
 * rewarded event arrives.
 */
#include "activities/dailygoals/DailyGoalsPop.h"

#include "activities/core/ActivityClock.h"
#include "activities/core/NewActivityManager.h"
#include "activities/dailygoals/DailyGoalsActivityManager.h"
#include "activities/dailygoals/DailyGoalsRewardsPreView.h"
#include "activities/dailygoals/DailyGoalsRewardsProgress.h"
#include "core/EventCenter.h"
#include "core/Tools.h"
#include "resources/sound/SoundManager.h"
#include "save/DPlayData.h"
#include "ui/kit/Entry.h"
#include "ui/kit/Kit.h"
#include "ui/panel/HomeRoute.h"
#include "ui/popups/PopOperationManager.h"

REGISTER_PANEL(DailyGoalsPop, PanelLayer::PopFunc, PanelEffect::TiledBlack);

namespace {

constexpr Seconds kEnterDelay = 1s;

/// "2h 5m", "2h", "12m", or "2m 59s" in the last three minutes.
std::string LeftTimeText(int64_t seconds) {
  // A close time already past counts as zero seconds. For example, 7500 seconds splits into 2
  // hours and 5 minutes, 3600 gives the hour alone, and 179 falls to the last branch as 2 minutes
  // and 59 seconds.
  const auto [days, hours, minutes, rest] = Tools::SecondsToTimeArr(std::max<int64_t>(seconds, 0));
  using enum LocaleWays::TimeUnit;
  std::vector<LocaleWays::TimePart> parts;
  if (hours >= 1) {
    parts = {{Hour, hours}};
    if (minutes != 0) parts.push_back({Minute, minutes});
  } else if (minutes >= 3) {
    parts = {{Minute, minutes}};
  } else {
    parts = {{Minute, minutes}, {Second, rest}};
  }
  return Tools::DurationText(parts);
}

}  // namespace

void DailyGoalsPop::Build() {
  auto& body = kit::Dialog(*this, "", {.width = 690, .onClose = [this] { OnClosed(); }});
  mTitle = Find<Label>("title");
  mLeftTimeLab = &kit::TimeTag(body, "left_time");
  mDesLab = &kit::Paragraph(body, "", 30);
  mRewardsProgress = &body.Add<DailyGoalsRewardsProgress>("progress");
  mButtons = &body.Add("buttons").Sized(kit::kButtonSize.x, kit::kButtonSize.y);
  mChangeEffect = &kit::Icon(*mButtons, "change_effect", "Kit/glow", 360);
  mClaimBtn = &kit::Button(*mButtons, "claim", kit::Green, kit::Key("reward_claim"), [this] { OnClaim(); });
  mPlayBtn = &kit::Button(*mButtons, "play", kit::Blue, "", [this] { OnPlay(); });
  mPlayBtn->SetSound("");
  mClaimBtn->SetSound("");
  AddClip(*mClaimBtn, "do_hide", [this](Tween clip) { clip.Append(kit::PopOut(*mClaimBtn)); });
  AddClip(*mPlayBtn, "do_show", [this](Tween clip) { clip.Append(kit::PopIn(*mPlayBtn)); });
  AddClip(*mPlayBtn, "anniu_glow", [this](Tween clip) { clip.Append(Tween::Punch(*mPlayBtn, 0.12f, 0.4s)); });
  // Over the whole panel, under the bubble: a tap anywhere closes the bubble.
  Node& frame = *body.Parent();
  mTouchBtn = &frame.Add<kit::Tappable>("touch", Vec2{}, [this] { mRewardsPreview->HideRewards(); });
  mTouchBtn->Stretch().SetSiblingIndex(0);
  mTouchBtn->Get<kit::Tappable>()->SetSound("");
  mRewardsPreview = &frame.Add<DailyGoalsRewardsPreView>("preview");
  mRewardsPreview->Stretch();
  // Chests receive this pointer in ShowDetails, so it has to be set before the first refresh.
  mRewardsProgress->SetPreview(*mRewardsPreview);
}

void DailyGoalsPop::OnOpen(const PanelData&) {
  mChangeEffect->SetActive(false);
  const auto refresh = [this](const EventObj& event, bool rewarded) {
    const auto* detail = event.Param1.As<ActivityDetail*>();
    if (detail->GetActivityData().ActivityType != NewActivityType::TYPE_DAILY_GOALS) return;
    if (rewarded) {
      RefreshBtnState(true);
      SoundManager::PlaySound("ind_check_01");
    } else {
      RefreshBtnState(false);
      // The event can come before any data has been handed over. FirstClaimable copes with that
      // for the buttons, but the bar needs this check.
      if (mActivityData) mRewardsProgress->ShowDetails(mActivityData->Details);
    }
  };
  EventCenter::AddListener(EventKeys::EventOnActivityRewarded, WhileOpen(),
                           [refresh](const EventObj& event) { refresh(event, true); });
  EventCenter::AddListener(EventKeys::EventOnActivityDetailConditionChange, WhileOpen(),
                           [refresh](const EventObj& event) { refresh(event, false); });
  Timer::Every(WhileOpen(), 0.2s, [this] { RefreshTime(); });
}

void DailyGoalsPop::OnRefocus(const PanelData&) { PlayClip(*this, "show"); }

void DailyGoalsPop::OnClose(const PanelData&) {
  mRewardsProgress->Release();
  // Without data, RefreshTime and FirstClaimable return early, so a late call does not touch an
  // activity this panel no longer shows.
  mActivityData = nullptr;
}

void DailyGoalsPop::OnActivityRefresh(ActivityData& activityData) {
  // Borrowed, not owned. It is stored first because RefreshBtnState and RefreshTime below read it.
  mActivityData = &activityData;
  kit::SetCaption(*mTitle, kit::Key(activityData.ActivityName));
  kit::SetCaption(*mDesLab, kit::Key(activityData.Config ? activityData.Config->description : ""));
  mPlayBtn->SetCaption(kit::Key("show_regular_level", DPlayData::Instance().TopLevel()));
  mRewardsProgress->ShowDetails(activityData.Details);
  RefreshBtnState(false);
  RefreshTime();
}

void DailyGoalsPop::RefreshTime() {
  if (!mActivityData) return;
  mLeftTimeLab->SetText(LeftTimeText(mActivityData->DurCloseTime() - ActivityClock::Now()));
}

ActivityDetail* DailyGoalsPop::FirstClaimable() const {
  if (!mActivityData) return nullptr;
  for (const auto& detail : mActivityData->Details)
    if (detail->Status == RewardStatus::Claim) return detail.get();
  return nullptr;
}

// With a ready chest, or on a plain refresh, the buttons switch at once. Only a reward that leaves
// nothing to claim takes the animated path: with two chests ready, claiming the first keeps the
// claim button up, and claiming the second runs the swap.
void DailyGoalsPop::RefreshBtnState(bool fromRewarded) {
  const ActivityDetail* claimable = FirstClaimable();
  if (claimable || !fromRewarded) {
    mClaimBtn->SetActive(claimable != nullptr).SetAlpha(1);
    mPlayBtn->SetActive(claimable == nullptr).SetAlpha(1);
    mPlayBtn->SetBlocksInput(true);
    return;
  }
  // The last chest is taken: the button to play takes its place.
  PlayClip(*mClaimBtn, "do_hide", [this] { mClaimBtn->SetActive(false); });
  // Made transparent before it becomes active, so that it does not flash at full strength ahead of
  // do_show. Taps stay blocked until anniu_glow, the second clip, has ended.
  mPlayBtn->SetAlpha(0).SetBlocksInput(false);
  mPlayBtn->SetActive(true);
  PlayClip(*mPlayBtn, "do_show", [this] {
    mChangeEffect->SetActive(true);
    PlayClip(*mPlayBtn, "anniu_glow", [this] { mPlayBtn->SetBlocksInput(true); });
  });
}

void DailyGoalsPop::OnClaim() {
  SoundManager::PlayButtonClick();
  // A chest that failed to load has no item, and then nothing is claimed.
  if (ActivityDetail* detail = FirstClaimable())
    if (DailyGoalsItem* item = mRewardsProgress->GetDailyGoalsItem(detail->DetailId)) item->TryGetReward();
  mRewardsPreview->HideRewards();
}

void DailyGoalsPop::OnPlay() {
  SoundManager::PlayButtonClick();
  Close();
  mRewardsPreview->HideRewards();
  HomeRoute::EnterGame(kEnterDelay);
}

// Closing the dialog ends with TryShow, which OnPlay does not call: it goes on to the game
// instead.
void DailyGoalsPop::OnClosed() {
  SoundManager::PlaySound("button_close");
  Close();
  mRewardsPreview->HideRewards();
  PopOperationManager::Instance().TryShow();
}
