/*
 * Keeps the travel pass's points, its purchase token and its ladder of reward stages. Points from
 * won levels and purchases go through TryAddScore, which stores them and then tells the bus.
 * InitRewardStages builds rewardStages_ from the current activity, and the progress, lock, claim
 * and slide queries read that list, so it has to be built first, and again when the activity's
 * details are replaced, because the stages hold bare pointers to them. GetProgress also fills the
 * counters that TravelPassBtn prints, so it must be called before they are read.
 */
#include "activities/pass/TravelPassManager.h"

#include <algorithm>
#include <map>

#include "activities/core/ActivityClock.h"
#include "activities/core/Conditions.h"
#include "activities/core/NewActivityManager.h"
#include "activities/pass/DTravelPass.h"
#include "activities/pass/TravelPassIds.h"
#include "activities/pass/TravelPassScoreCondition.h"
#include "activities/pass/TravelPassTypeActivity.h"
#include "config/GameSettingManager.h"
#include "config/ItemId.h"
#include "config/topics/QvConfigManager.h"
#include "core/EventCenter.h"
#include "core/Logging.h"
#include "economy/bag/BagManager.h"
#include "economy/shop/IAPManager.h"
#include "economy/shop/ShopDataManager.h"
#include "platform/Text.h"
#include "services/analytics/Logger.h"

namespace TravelPassTool {
void Log(const std::string& message) { Logging::Debug("Travel_Pass   {0}", message); }
}  // namespace TravelPassTool

namespace {

// A detail without a score condition counts as a threshold of 0.
int PassPoints(const ActivityDetail& detail) {
  const auto* condition = detail.GetCondition<TravelPassScoreCondition>();
  return condition ? condition->score : 0;
}

}  // namespace

// The free reward alone decides the lock, while CanClaim looks at both: a paid reward that is
// still locked does not keep the stage locked.
bool CommonTravelPassStage::IsLock() const { return free && free->Status == RewardStatus::Lock; }
bool CommonTravelPassStage::CanClaim() const {
  return (pay && pay->Status == RewardStatus::Claim) || (free && free->Status == RewardStatus::Claim);
}
bool CommonTravelPassStage::FreeRewarded() const { return free && free->Status == RewardStatus::Rewarded; }
bool FinalTravelPassStage::IsLock() const { return detail && detail->Status == RewardStatus::Lock; }
bool FinalTravelPassStage::CanClaim() const { return detail && detail->Status == RewardStatus::Claim; }

TravelPassManager::TravelPassManager() {
  // Listening starts with construction, so a level won before the manager exists brings no points.
  EventCenter::AddListener(EventKeys::EventOnMainLevelComplete, this, [this] { OnLevelComplete(); });
}

TravelPassTypeActivity* TravelPassManager::activityManager() const {
  return NewActivityManager::Instance().GetActivityManagerByType<TravelPassTypeActivity>(
      NewActivityType::TYPE_TRAVEL_PASS);
}

// The activity returned need not be running, which is why TryAddTravelPassToken tests that for
// itself.
ActivityData* TravelPassManager::GetCurrentActivity() const {
  const auto* manager = activityManager();
  return manager ? manager->GetNearlyActivity() : nullptr;
}

int TravelPassManager::GetScore() const {
  const auto* manager = activityManager();
  return manager ? manager->Score() : 0;
}

bool TravelPassManager::Switch() { return QvConfigManager::Instance().GetTopicTravelPassSwitch(); }
int TravelPassManager::QvScoreAdd() { return QvConfigManager::Instance().GetTopicTravelPassAddScore(); }
int TravelPassManager::QvScorePurchase() { return QvConfigManager::Instance().GetTopicTravelPassPurchaseAddScore(); }

void TravelPassManager::OnLevelComplete() { TryAddScore(QvScoreAdd()); }

// Returns false, with nothing stored or sent, unless a run is going on.
bool TravelPassManager::TryAddScore(int add) {
  auto* manager = activityManager();
  if (!manager || !manager->IsAcRunning()) return false;
  // Points come from remote values, which may be anything: the score stays within its range.
  const int64_t score = int64_t{manager->Score()} + add;
  // The sum is made in 64 bits, so it cannot overflow int before the clamp. A score of 10 with -25
  // added gives -15 and is stored as 0.
  manager->SetScore(static_cast<int>(std::clamp<int64_t>(score, 0, TravelPassTypeActivity::kMostScore)));
  TravelPassTool::Log(fmt::format("add score {0}, score {1}", add, manager->Score()));
  // Sent after the store, so listeners that read the score get the new one. It goes out even if
  // the clamp left the score as it was.
  EventCenter::Send(TravelPassEventKeys::EventTravelPassScoreChange);
  return true;
}

// Grants everything a purchase brings and returns the shop item's contents for the popup. A
// missing run costs the points and the token and is logged as an error, but the contents are still
// given.
std::vector<Hint> TravelPassManager::OnPurchase() {
  const bool scored = TryAddScore(QvScorePurchase());
  // TryAddTravelPassToken also returns false when the token is already held, so IsPurchase tells
  // that case from a real failure.
  const bool tokenHeld = TryAddTravelPassToken() || IsPurchase();
  if (!scored || !tokenHeld) {
    Logging::Error("The travel pass was bought outside a running run: points given {0}, token held {1}", scored,
                   tokenHeld);
  }
  // The shop item's contents belong to the purchase, not to the screen that started it.
  std::vector<Hint> granted;
  if (const MShopItem* item = ShopItem()) {
    for (const auto& [id, num] : item->Contents()) {
      const auto count = Text::ParseInt(num);
      // An amount that does not parse is neither given nor listed, so the list matches what went
      // to the bag.
      if (!count) continue;
      BagManager::Instance().AddItem(id, *count, true, "travel_pass");
      granted.push_back({id, *count});
    }
  }
  lastPurchaseContents_ = granted;
  if (const auto* manager = activityManager()) {
    const DateTime shown = manager->ShowDateTime();
    // Whole days, rounded down: 47 hours after the first showing is day 1. An unset date, or a
    // clock set back before it, gives 0.
    const auto days =
        TravelPassTypeActivity::IsUnsetDateTime(shown)
            ? 0
            : std::max<int64_t>(
                  0, std::chrono::duration_cast<std::chrono::hours>(ActivityClock::NowTime() - shown).count() / 24);
    Analysis::Logger::Log("pass_buy", {{"current_pass_days", static_cast<int>(days)}, {"pass_keys", manager->Score()}},
                          false, false, true);
  }
  // Sent last, when score, token and contents are all in place for the listeners.
  EventCenter::Send(TravelPassEvent::ProductSucceed);
  return granted;
}

// Gives at most one token at a time. It expires when the run closes, so a purchase is bound to its
// own run.
bool TravelPassManager::TryAddTravelPassToken() {
  const ActivityData* activity = GetCurrentActivity();
  if (!activity || !activity->IsRunning() || IsPurchase()) return false;
  BagManager::Instance().AddOverdueItem(ItemId::TravelPassToken, 1, activity->CloseTime(), true, "undefined");
  TravelPassTool::Log(fmt::format("token expires at {0}", activity->CloseTime()));
  return true;
}

// Holding the token is what counts as having bought the pass.
bool TravelPassManager::IsPurchase() const {
  return BagManager::Instance().GetItemNum(ItemId::TravelPassToken, true, false) > 0;
}

bool TravelPassManager::IsPurchaseAnyWay() const {
  return BagManager::Instance().GetItemNum(ItemId::TravelPassToken, true, true) > 0;
}

bool TravelPassManager::IsShopAndIapOk() const {
  return IAPManager::Instance().CheckIapInitFinish() && GameSettingManager::Instance().GetShopSwitsh() != 0;
}

const MShopItem* TravelPassManager::ShopItem() const {
  return ShopDataManager::Instance().GetMShopItemByProductId(std::string(ProductId), true);
}

void TravelPassManager::InitActivity() {
  TravelPassTool::Log("init");
  InitScore();
  InitRewardStages();
}

void TravelPassManager::InitScore() { TravelPassTool::Log(fmt::format("score {0}", GetScore())); }

// False for an event that carries no activity or a null one, so listeners can pass on open and
// close events of every feature.
bool TravelPassManager::IsTravelPassActivityEvent(const EventObj& event) {
  auto* const* activity = event.Param1.If<ActivityData*>();
  return activity && *activity && (*activity)->ActivityType == NewActivityType::TYPE_TRAVEL_PASS;
}

void TravelPassManager::InitRewardStages() {
  rewardStages_.clear();
  const ActivityData* activity = GetCurrentActivity();
  if (!activity || activity->Details.empty()) return;
  // The map sorts by group number, so the order of first appearance is kept apart: details of
  // groups 2, 1, 2 give the ladder 2, 1.
  std::vector<int> order;
  std::map<int, std::vector<ActivityDetail*>> groups;
  for (const auto& detail : activity->Details) {
    auto& group = groups[detail->DetailGroup];
    if (group.empty()) order.push_back(detail->DetailGroup);
    group.push_back(detail.get());
  }
  int previous = 0;
  for (const int number : order) {
    const auto& group = groups[number];
    std::unique_ptr<ATravelPassStage> stage;
    int threshold = 0;
    if (group.size() == 1) {
      auto final = std::make_unique<FinalTravelPassStage>();
      final->detail = group[0];
      threshold = PassPoints(*group[0]);
      stage = std::move(final);
    } else if (group.size() == 2) {
      ActivityDetail *first = group[0], *second = group[1];
      // A stage has one threshold for both its rewards, so they must agree. The throw leaves the
      // stages built so far in the list.
      if (PassPoints(*first) != PassPoints(*second)) {
        throw std::runtime_error(fmt::format("{0} 组 {1} {2} 分数不一致", number, first->DetailId, second->DetailId));
      }
      auto common = std::make_unique<CommonTravelPassStage>();
      // The reward with an item condition is the paid one, wherever it stands in the pair. If
      // neither has one, the first is taken as free.
      const bool firstPaid = first->GetCondition<ItemCondition>() != nullptr;
      common->pay = firstPaid ? first : second;
      common->free = firstPaid ? second : first;
      threshold = PassPoints(*first);
      stage = std::move(common);
    } else {
      throw std::runtime_error(fmt::format("{0} 组配置数据错误", number));
    }
    // The group's number, not the position in the ladder that GetStage takes.
    stage->idx = number;
    stage->totalScores = threshold;
    // The width of the step: thresholds 30, 80, 150 need 30, 50, 70.
    stage->needScores = threshold - previous;
    stage->visualType = TravelPassStageVisualType::Stage;
    rewardStages_.push_back(std::move(stage));
    previous = threshold;
  }
}

// Works out the bar toward the next stage and fills the counters along the way. With thresholds
// 30, 80, 150 and 50 points, stage 0 is reached and stage 1 is next, so the counters read 20/50
// and the result is 0.4. Without stages the counters keep their earlier values.
float TravelPassManager::GetProgress() {
  const int n = static_cast<int>(rewardStages_.size());
  if (n > 0) {
    const int points = GetScore();
    lastReachScore = currReachScore = nextUnlockScore = currReachStageIdx = nextReachStageIdx = 0;
    if (n == 1) {
      currStageProgress = currStageTotalProgress = 0;
    } else {
      // The last stage is left out of the walk. With the thresholds above, 100 points have passed
      // 80, so the bar stays full at 50/50 and does not start toward 150.
      for (int i = 0; i <= n - 2; ++i) {
        const int total = rewardStages_[i]->totalScores;
        if (points < total) {
          nextReachStageIdx = i;
          nextUnlockScore = total;
          currStageProgress = points - currReachScore;
          currStageTotalProgress = total - currReachScore;
          break;
        }
        if (i > 0) lastReachScore = rewardStages_[i - 1]->totalScores;
        currReachScore = nextUnlockScore = total;
        currReachStageIdx = nextReachStageIdx = i;
        if (i == n - 2) {
          currStageProgress = currStageTotalProgress = total - lastReachScore;
          break;
        }
      }
    }
  }
  // Thresholds that fall from one stage to the next would make the total negative; the inner max
  // keeps the upper bound from dropping below the lower, which std::clamp requires.
  currStageProgress = std::clamp(currStageProgress, 0, std::max(currStageTotalProgress, 0));
  // A step of no width (one stage, or two at one threshold) shows an empty bar.
  if (currStageTotalProgress <= 0) return 0;
  return static_cast<float>(currStageProgress) / static_cast<float>(currStageTotalProgress);
}

ATravelPassStage* TravelPassManager::GetStage(int idx) const {
  return idx >= 0 && idx < static_cast<int>(rewardStages_.size()) ? rewardStages_[idx].get() : nullptr;
}

// Finds the first locked stage. With none locked it gives the last one and sets isLast, just as
// when the last is the locked one, so a caller has to ask the stage's IsLock to tell them apart.
std::pair<int, ATravelPassStage*> TravelPassManager::GetNextLockStageInfo(bool& isLast) const {
  const int n = static_cast<int>(rewardStages_.size());
  isLast = false;
  if (n == 0) return {0, nullptr};
  for (int i = 0; i < n; ++i) {
    if (rewardStages_[i]->IsLock()) {
      isLast = i == n - 1;
      return {i, rewardStages_[i].get()};
    }
  }
  isLast = true;
  return {n - 1, rewardStages_.back().get()};
}

// The end is excluded: from 2 to 4 gives stages 2 and 3. Bounds outside the ladder are cut, and a
// reversed range gives an empty list.
std::vector<ATravelPassStage*> TravelPassManager::GetDiffIntervalStages(int from, int to) const {
  std::vector<ATravelPassStage*> stages;
  const int n = static_cast<int>(rewardStages_.size());
  for (int i = std::max(from, 0); i < to && i < n; ++i) stages.push_back(rewardStages_[i].get());
  return stages;
}

// A claimable stage comes first. Otherwise it is the one after the last stage whose free reward
// was taken: of five stages with 0 to 2 taken, stage 3.
std::pair<int, ATravelPassStage*> TravelPassManager::GetSlideTargetStageInfo() const {
  const int n = static_cast<int>(rewardStages_.size());
  if (n == 0) return {0, nullptr};
  for (int i = 0; i < n; ++i)
    if (rewardStages_[i]->CanClaim()) return {i, rewardStages_[i].get()};
  int target = 0;
  for (int i = 0; i < n; ++i) {
    const auto* common = dynamic_cast<const CommonTravelPassStage*>(rewardStages_[i].get());
    if (common && common->FreeRewarded()) target = i;
  }
  // With the last stage itself taken there is none after it, so the clamp stays on it.
  target = std::clamp(target + 1, 0, n - 1);
  return {target, rewardStages_[target].get()};
}

bool TravelPassManager::IsClaim() const {
  return std::ranges::any_of(rewardStages_, [](const auto& stage) { return stage->CanClaim(); });
}

bool TravelPassManager::CanShowEntryForceGuide() const {
  if (!DTravelPass::Instance().CanShowEntryForceGuide()) return false;
  const ActivityData* activity = GetCurrentActivity();
  TravelPassTool::Log(fmt::format("entry guide: activity {0} open {1} running {2}", activity ? activity->ActivityId : 0,
                                  activity && activity->IsOpen(), activity && activity->IsRunning()));
  const auto* manager = activityManager();
  return manager && manager->IsAcRunning();
}

// The saved flag keeps the guide from coming again; IsGuiding lasts until the guide is clicked or
// left.
void TravelPassManager::ShowEntryForceGuide() {
  DTravelPass::Instance().SetCanShowEntryForceGuide(false);
  IsGuiding = true;
}
