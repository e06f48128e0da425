#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "core/EventCenter.h"

class AActivityBase;
class AFuncBase;
class ICondition;
class IActivityViewManager;
struct RewardItemData;
namespace engine {
class Node;
}  // namespace engine

/// A key of a step's reward rule ("loginDays:3"), and the condition that it makes of the number after it.
struct ActivityConditionRule {
  std::string Key;
  std::function<std::shared_ptr<ICondition>(int)> Make;
  /// The condition's class, by which the scheduler finds the steps that ask for it.
  std::type_index Kind = typeid(void);
  /// The event after which those steps look at their conditions again; none when the feature has them look itself.
  std::optional<EventId> Recheck;

  template <class Condition>
  static ActivityConditionRule Of(std::string key, std::optional<EventId> recheck = std::nullopt) {
    return {std::move(key), [](int value) { return std::make_shared<Condition>(value); }, typeid(Condition), recheck};
  }
};

/// A pop-up of a queue, the home page's or a level's; its row in pop_operations places it. Both are given the page
/// of the queue (HomePageMain, or the level's MainPlayGround), which owns what they start.
struct ActivityPop {
  int Id = 0;
  std::function<bool(engine::Node& page)> CanShow;
  std::function<void(engine::Node& page)> Show;
};

/// Where a feature's entry stands on the home page's main page.
enum class HomeSide { Left, Right, Top };

/// Which runs' opening and closing refresh an entry.
enum class HomeRuns { None, Own, Any };

/// A feature's entry on the home page's main page. The page builds the entries of each side in the order of their
/// slots, with its own among them (the daily puzzle 10 and the account 20 on the left, the pay reward 10 on the
/// right), and refreshes them each time it shows.
struct HomeEntry {
  HomeSide Side = HomeSide::Left;
  int Slot = 0;
  /// Adds the entry to the node of its side, under the name that guides and effects find it by.
  std::function<engine::Node&(engine::Node& side)> Init;
  /// Shows or hides it by what its feature says, and fills it in; `whilePageShows` owns what it starts.
  std::function<void(engine::Node& entry, const Owner* whilePageShows)> Refresh;
  /// Besides the page's showing, what refreshes it.
  std::vector<EventId> RefreshOn;
  HomeRuns RefreshOnRuns = HomeRuns::None;
  /// Also refreshed every second while the page shows.
  bool Polled = false;
  /// Called when the page comes into view (true) and goes (false).
  std::function<void(engine::Node& entry, bool shown)> OnPageShown;
};

/// What a timed feature tells the framework about itself, once, in its own folder:
///
///     REGISTER_ACTIVITY(DailyGoals, .Type = NewActivityType::TYPE_DAILY_GOALS,
///                       .Manager = ActivityFeature::Make<DailyGoalsActivityManager>,
///                       .MainPanel = typeid(DailyGoalsPop));
///
/// The scheduler registers the managers in the `order` of their rows of activity_type_list, the view manager finds
/// their panels here and the rule parser their conditions. The members go in the order they are declared in.
struct ActivityFeature {
  std::string Name;
  /// Its row of activity_type_list; 0 for a feature that has no schedule.
  int Type = 0;
  std::function<std::unique_ptr<AActivityBase>()> Manager;
  /// Null for the scheduler's shared ActivityViewManager.
  std::function<std::unique_ptr<IActivityViewManager>()> ViewManager;
  /// What its entry opens, for every activity of the type; none where the entry opens nothing through the base.
  std::optional<std::type_index> MainPanel;
  /// (title, text) of the panel that shows the grants of a close at home, for a type that shows them.
  std::optional<std::pair<std::string, std::string>> AutoRewardTexts;
  std::vector<ActivityConditionRule> Conditions;
  /// A feature without a schedule that FuncManager holds.
  std::function<std::unique_ptr<AFuncBase>()> Func;
  std::optional<HomeEntry> Home;
  std::vector<ActivityPop> HomePops;
  /// The pop-ups of a normal level's queue.
  std::vector<ActivityPop> LevelPops;
  /// What a won level of the journey adds to the win screen, which shows the features' in the order of their slots
  /// after its own.
  int WinRewardSlot = 0;
  std::function<void(std::vector<RewardItemData>& rewards)> WinRewards;
  /// Drops what the feature keeps of the level being played, when that level's data is dropped (a new language, a
  /// level amended).
  std::function<void()> ResetLevel;

  template <class T>
  static std::unique_ptr<T> Make() {
    return std::make_unique<T>();
  }

  /// Logs and leaves out a second feature of the same name.
  static bool Register(ActivityFeature feature);
  /// Every feature, by name.
  static std::vector<const ActivityFeature*> All();
  /// The features with a schedule, by the `order` of their rows; a type without its row comes last.
  static std::vector<const ActivityFeature*> Scheduled();
  /// Null for a type that no feature declares.
  static const ActivityFeature* OfType(int type);
  /// The rule of a reward rule's key, over every feature; null when none declares it.
  static const ActivityConditionRule* FindCondition(std::string_view key);
};

/// Declares a feature with the members of `ActivityFeature` after its name. Write it in a .cpp file of its folder.
#define REGISTER_ACTIVITY(FeatureName, ...)            \
  static const bool kActivityRegistered##FeatureName = \
      ActivityFeature::Register(ActivityFeature{.Name = #FeatureName, __VA_ARGS__})
