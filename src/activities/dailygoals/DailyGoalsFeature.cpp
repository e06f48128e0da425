// The daily goals as the activity framework knows them.
#include "activities/core/ActivityFeature.h"
#include "activities/core/Conditions.h"
#include "activities/core/NewActivityManager.h"
#include "activities/dailygoals/DailyGoalsActivityManager.h"
#include "activities/dailygoals/DailyGoalsBtn.h"
#include "activities/dailygoals/DailyGoalsIds.h"
#include "activities/dailygoals/DailyGoalsPop.h"
#include "activities/dailygoals/TodayTopLevelCondition.h"
#include "puzzle/play/GamePlayHelp.h"

namespace {

// Looked up afresh at each call, and its users check for null before they read from it.
DailyGoalsActivityManager* Goals() {
  return NewActivityManager::Instance().GetActivityManagerByType<DailyGoalsActivityManager>(
      NewActivityType::TYPE_DAILY_GOALS);
}

}  // namespace

// Without a manager the goal counts as not reached. For a target of 5, a count of 4 fails and 5 or
// more passes. The registration below ties this condition to EventDailyTopLevelChange, which the
// manager sends after saving the count.
bool TodayTopLevelCondition::IsReached() const {
  const auto* goals = Goals();
  return goals && goals->GetDailyTopLevel() >= todayTopLevel;
}

// Several values here must agree with one another. The `Entry` of the score flight is the name
// that `Init` gives the button, its `RefreshEvent` is the one the button listens to in
// `RegisterEvents`, and its `Reward` is the type that `WinRewards` adds.
REGISTER_ACTIVITY(
    DailyGoals, .Type = NewActivityType::TYPE_DAILY_GOALS, .Manager = ActivityFeature::Make<DailyGoalsActivityManager>,
    .MainPanel = typeid(DailyGoalsPop),
    .AutoRewardTexts = std::pair<std::string, std::string>{"reward_title", "reward_text"},
    .Conditions = {ActivityConditionRule::Of<TodayTopLevelCondition>("dailyLevel",
                                                                     DailyGoalsEventKeys::EventDailyTopLevelChange)},
    .Home = HomeEntry{.Side = HomeSide::Right,
                      .Slot = 30,
                      .Init = [](Node& side) -> Node& { return side.Add<DailyGoalsBtn>("daily_goals"); },
                      .Refresh = [](Node& entry, const Owner*) { entry.SetActive(Goals() && Goals()->IsShow()); },
                      .RefreshOnRuns = HomeRuns::Any,
                      .OnPageShown =
                          [](Node& entry, bool shown) {
                            // The static cast holds because `Init` above creates the entry as a
                            // DailyGoalsBtn; changing the type there means changing it here.
                            auto& button = static_cast<DailyGoalsBtn&>(entry);
                            if (shown) {
                              button.RegisterEvents();
                            } else {
                              button.RemoveEvents();
                            }
                          }},
    .HomeScore = HomeScoreFlight{.EffectId = HomeEffectId::DailyGoals,
                                 .Reward = GameWinRwardTypes::DailyGoalsProgress,
                                 .Entry = "daily_goals",
                                 .Icon = "Kit/star",
                                 .RefreshEvent = DailyGoalsEventKeys::EventRefreshDailyTopLevel},
    .WinRewardSlot = 10, .WinRewards = [](std::vector<RewardItemData>& rewards) {
      // Adds a single unit of progress per won level, and none once the count has passed the last
      // target.
      if (Goals() && Goals()->NeedFlyEffect()) rewards.push_back({GameWinRwardTypes::DailyGoalsProgress, 1});
    });
