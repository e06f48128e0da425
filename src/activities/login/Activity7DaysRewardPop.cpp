/*
 * Shows the days of the seven-day login as tiles in two rows and pays out the claimable days
 * together. OnOpen builds the tiles and starts the timers. A tap or AutoGetRewards leads to
 * TryClaimRewards, which records the claim with the manager and opens the receive panel; the event
 * of that panel's closing then ticks the tiles. Between those two steps rewardAcItemList_
 * remembers which tiles to tick. Timers and listeners hang on visit_, which is renewed at opening
 * and closing, so they belong to one visit.
 */
#include "activities/login/Activity7DaysRewardPop.h"

#include <algorithm>

#include "activities/core/ActivityClock.h"
#include "activities/core/NewActivityManager.h"
#include "activities/login/Ac7DaysItem.h"
#include "activities/login/Activity7DayRewardManager.h"
#include "core/EventCenter.h"
#include "core/Logging.h"
#include "core/TimerManager.h"
#include "core/Tools.h"
#include "economy/bag/RewardUtil.h"
#include "economy/rewards/RewardReceivePanel.h"
#include "profile/language/MultiLanguageManager.h"
#include "resources/WzResTool.h"
#include "resources/sound/SoundManager.h"
#include "services/analytics/Logger.h"
#include "ui/kit/Kit.h"
#include "ui/popups/PopOperationManager.h"

REGISTER_PANEL(Activity7DaysRewardPop, PanelLayer::PopFunc, PanelEffect::TiledBlack);
PANEL_BACK_KEY(Activity7DaysRewardPop, Refused, "its day is claimed by itself, or its own buttons close it");

namespace {

// Indices 0 to 3 go to the first row, index 4 and up to the second.
constexpr int kTilesInFirstRow = 4;
// OnClose removes the listeners by these keys, so adding and removing must use the same constants.
constexpr const char* kCrossDay = "activity_cross_day_7day";
/// The time left, told again each second as the entry's countdown is.
constexpr const char* kTimeLeft = "activity_time_left_7day";

}  // namespace

void Activity7DaysRewardPop::Build() {
  auto& body = kit::Dialog(*this, kit::Key("accumlogin_title"), {.width = 680, .onClose = [this] { OnClickClose(); }});
  mTransScalePoint = body.Parent();
  kit::Paragraph(body, kit::Key("accumlogin_desc"), 30);
  days_ = &kit::Text(body, "days", "", kit::Muted(28), 560);
  itemParent_ = &kit::Column(body, 12).SetName("itemParent");
  rows_[0] = &kit::Row(*itemParent_, 12).SetName("week");
  rows_[1] = &kit::Row(*itemParent_, 12).SetName("weekend");
  Node& claim = body.Add("claim_holder");
  btnClaim_ = &kit::Button(claim, "claim", kit::Green, kit::Key("reward_claim"), [this] { OnClickClaim(); });
  claim.SetSize(btnClaim_->Size());
  btnBgBlack_ = &kit::Plate(claim, "cover", kit::Flat(Color::Hex(0x000000), 30), btnClaim_->Size());
  btnBgBlack_->SetAlpha(0.25f);
  spineCaidai_ = &Add("spineCaidai").Stretch();
  AddClip(*spineCaidai_, "tanchu",
          [this](Tween clip) { clip.AppendCallback([this] { kit::Confetti(*spineCaidai_); }); });
}

void Activity7DaysRewardPop::OnOpen(const PanelData&) {
  visit_.Renew();
  AdjustUIAdaptation(*mTransScalePoint);
  // Holds raw pointers to tiles that BuildTiles is about to destroy, so it is emptied first.
  rewardAcItemList_.clear();
  TimerManager::Instance().AddCrossNatureDayListener(&visit_, kCrossDay, [this] { OnChangeDay(); });
  EventCenter::AddListener(EventKeys::EventRewardReceivePanelDisable, &visit_, [this] { OnRewardPanelClosed(); });
  // Must come before the lines below: it sets manager_, which they read.
  BuildTiles();
  // However it came, by the entry or by itself, this is the visit that the entry's dot asks for: once its days are
  // claimed, nothing is left to call the player back.
  if (manager_) manager_->SetNeedClick(NewActivityId::ID_7DAYS_REARD, false);
  RefreshDays();
  TimerManager::Instance().AddIntervalDetectorListener(&visit_, kTimeLeft, 1s, [this] { RefreshDays(); });
  Timer::After(&visit_, delayTimeCaidai, [this] { PlayClip(*spineCaidai_, "tanchu"); });
  Analysis::Logger::Log("accumlogin_pop_show");
}

void Activity7DaysRewardPop::OnRefocus(const PanelData&) { PlayClip(*this, "show"); }

void Activity7DaysRewardPop::OnClose(const PanelData&) {
  TimerManager::Instance().RemoveCrossNatureDayListener(kCrossDay);
  TimerManager::Instance().RemoveIntervalDetectorListener(kTimeLeft);
  visit_.Renew();
  itemRes_.clear();
}

// Each tile's template path comes from the manager by detail id. Without a manager or an activity
// the rows stay empty.
void Activity7DaysRewardPop::BuildTiles() {
  manager_ = NewActivityManager::Instance().GetActivityManagerByType<Activity7DayRewardManager>(
      NewActivityType::TYPE_7DAYS_LOGIN);
  // The rows own the tiles and acItemList_ merely points to them, so both are emptied together.
  for (Node* row : rows_) row->DestroyChildren();
  acItemList_.clear();
  if (!manager_ || !manager_->Activity()) return;
  const auto& details = manager_->Activity()->Details;
  // A longer list is logged but still built: with eight details the second row gets four tiles.
  if (details.size() > 7) Logging::Error("location error occurred {0}", details.size());
  SetBtnShow(false);
  for (std::size_t i = 0; i < details.size(); ++i) {
    const std::string path = manager_->ViewManager()->GetDetailUrlByDetailId(details[i]->DetailId);
    const bool isLast = i + 1 == details.size();
    // Paths enter the set in the deferred branch below, so when it starts empty every day of this
    // loop waits for the next frame, even if several share a template.
    if (itemRes_.contains(path)) {
      CreateTile(path, static_cast<int>(i), isLast);
      continue;
    }
    // As a loaded template would arrive: in the next frame.
    Timer::NextFrame(&visit_, [this, path, i, isLast] {
      itemRes_.insert(path);
      CreateTile(path, static_cast<int>(i), isLast);
    });
  }
}

void Activity7DaysRewardPop::CreateTile(const std::string& path, int index, bool isLast) {
  const auto& details = manager_->Activity()->Details;
  // The call may come a frame after the loop, so the index is checked against the list as it is
  // now.
  if (index >= static_cast<int>(details.size())) return;
  Node& row = *rows_[index < kTilesInFirstRow ? 0 : 1];
  auto* tile = WzResTool::InstantiateSync<Ac7DaysItem>(path, row);
  if (!tile) return;
  tile->Init(*details[index], index, isLast);
  // Tiles arrive in any order; each row keeps the order of the days.
  const auto tiles = row.GetInChildren<Ac7DaysItem>();
  // The place is the number of tiles in this row with a lower index. If index 5 arrives when 4 and
  // 6 are there, one is lower, so it goes to place 1, between them.
  int place = 0;
  for (const Ac7DaysItem* other : tiles)
    if (other != tile && other->Index() < index) ++place;
  tile->SetSiblingIndex(place);
  acItemList_.push_back(tile);
}

void Activity7DaysRewardPop::RefreshDays() {
  const ActivityData* activity = manager_ ? manager_->Activity() : nullptr;
  if (!activity) return;
  // Counted as its entry on the home page counts it: the whole days left, and on the last day the hours.
  const int64_t secondsLeft = std::max<int64_t>(0, activity->CloseTime() - ActivityClock::Now());
  // With 200000 seconds left this is 2, and the caption counts days; with 80000 it is 0, and the
  // caption shows the time left instead.
  const int left = Tools::SecondsToTimeArr(secondsLeft)[0];
  if (left < 1) return kit::SetCaption(*days_, Tools::TimeLeftText(secondsLeft));
  // Czech nouns take another form after small numbers, hence a key of its own below the limit. At
  // this point left is at least 1.
  const bool czech =
      MultiLanguageManager::Instance().GetCurLanguageType() == "cz" && left < MultiLanguageManager::CZComplexCout;
  kit::SetCaption(*days_, kit::Key(czech ? "show_regular_days_sub" : "show_regular_days", left));
}

void Activity7DaysRewardPop::AutoGetRewards() {
  Timer::After(&visit_, delayTimeToAutoRewards, [this] { TryClaimRewards(); });
}

void Activity7DaysRewardPop::OnClickClaim() { TryClaimRewards(); }

// Shared by the button and the timed claim; whichever comes second finds nothing claimable and
// returns.
void Activity7DaysRewardPop::TryClaimRewards() {
  if (!manager_) return;
  const auto claimable = manager_->GetCanClaimDetail();
  if (claimable.empty()) return;
  // Collected before OnGetReward stores the claim, while the tiles still report that they can be
  // claimed.
  AddClaimableTiles();
  std::vector<Hint> granted;
  const ActivityDetail* latest = nullptr;
  for (ActivityDetail* detail : claimable) {
    const auto rewards = detail->GetReward(true);
    if (!rewards) continue;
    granted.insert(granted.end(), rewards->begin(), rewards->end());
    // One claim covers several days, but the manager stores just the highest. With days 3 and 4
    // claimable, latest is day 4, and the loop below turns its index 3 into OnGetReward(4).
    if (!latest || detail->DetailId > latest->DetailId) latest = detail;
  }
  Analysis::Logger::Log("accumlogin_pop_claim");
  if (!latest) return SetBtnShow(false);
  const auto& details = manager_->Activity()->Details;
  for (std::size_t i = 0; i < details.size(); ++i)
    if (details[i].get() == latest) manager_->OnGetReward(static_cast<int>(i) + 1);
  // Keeps the button off while the receive panel is up; OnRewardPanelClosed lets it follow the
  // claimable days again.
  SetBtnShow(true);
  UI().ShowPanel<RewardReceivePanel>(RewardUtil::ClassifyRewardsById(granted));
}

void Activity7DaysRewardPop::OnRewardPanelClosed() {
  Timer::After(&visit_, delayTimeDaGou, [this] {
    SetBtnShow(false);
    for (Ac7DaysItem* tile : rewardAcItemList_) {
      tile->RefreshUI();
      tile->OnClaimComplete();
    }
    SoundManager::PlaySound("ind_check_01");
    // Emptied so that a later claim does not tick the same tiles again.
    rewardAcItemList_.clear();
  });
}

void Activity7DaysRewardPop::OnChangeDay() {
  RefreshDays();
  AddClaimableTiles();
  SetBtnShow(false);
  for (Ac7DaysItem* tile : acItemList_) tile->RefreshUI();
}

// Called at a claim and at a change of day, so a tile may already be listed; a duplicate would run
// its OnClaimComplete twice.
void Activity7DaysRewardPop::AddClaimableTiles() {
  for (Ac7DaysItem* tile : acItemList_)
    if (tile->CanClaim() &&
        std::find(rewardAcItemList_.begin(), rewardAcItemList_.end(), tile) == rewardAcItemList_.end())
      rewardAcItemList_.push_back(tile);
}

// With force the button is off regardless. Without it, the button is usable exactly when the
// manager has something to claim, and the dark cover shows whenever it is not.
void Activity7DaysRewardPop::SetBtnShow(bool force) {
  const bool usable = !force && manager_ && manager_->CanClaimReward();
  btnClaim_->SetAvailable(usable);
  btnBgBlack_->SetActive(!usable);
}

void Activity7DaysRewardPop::OnClickClose() {
  SoundManager::PlaySound("button_close");
  Analysis::Logger::Log("accumlogin_pop_close");
  Close();
  // Comes after Close, so that the pop-up queue is asked for its next entry once this panel has
  // been told to go.
  PopOperationManager::Instance().TryShow();
}
