#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "activities/core/LevelScreenHooks.h"
#include "activities/core/OutsideHooks.h"
#include "activities/core/WinScreenHooks.h"
#include "core/EventCenter.h"

class AActivityBase;
class AFuncBase;
class HomeEffectManager;
class ICondition;
class IGiftOpenModifier;
class IGridItemDataEvent;
class ILocalDataModule;
class IActivityViewManager;
class LetterDataBase;
class LetterSpeltBase;
class QvTopicData;
class UILetterGridBase;
struct RewardItemData;
enum class GameWinRwardType : int;
namespace engine {
class Node;
}  // namespace engine
namespace Analysis {
class Params;
}  // namespace Analysis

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

/// Where a feature's entry stands on the home page's main page: down a side, at the top of the sky, or under the card
/// in the place of the level group's bar, which shows while the entry does not.
enum class HomeSide { Left, Right, Top, Progress };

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
  /// Where gains fly to in the entry, when not to the entry itself.
  std::function<engine::Node&(engine::Node& entry)> Target;
};

/// A "+N" of a won level that flies on the home page, from the gains to the feature's entry.
struct HomeScoreFlight {
  /// Its row of the home effects' table (`HomeEffectId`).
  int EffectId = 0;
  /// The reward of the win that it counts; no reward, no flight.
  GameWinRwardType Reward{};
  /// The node name of the entry it flies to, and the icon it flies with.
  std::string Entry, Icon;
  /// Sent with the new-group flag as it gets ready, so that the entry puts itself back, and with nothing as it
  /// lands, so that the entry catches up.
  std::optional<EventId> RefreshEvent;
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
  /// Adds what the feature shows on the home page of the last level's gains, with the main page where its entry
  /// stands (null while there is none).
  std::function<void(HomeEffectManager& effects, engine::Node* mainPage)> HomeEffects;
  /// The pop-ups of a normal level's queue.
  std::vector<ActivityPop> LevelPops;
  /// The flight on the home page of what `WinRewards` added.
  std::optional<HomeScoreFlight> HomeScore;
  /// What a won level of the journey adds to the win screen, which shows the features' in the order of their slots
  /// after its own.
  int WinRewardSlot = 0;
  std::function<void(std::vector<RewardItemData>& rewards)> WinRewards;
  /// Counts a won level of the journey, as the win is booked.
  std::function<void()> LevelWon;
  /// The player has reached a new top level.
  std::function<void()> LevelUp;
  /// What the feature adds to the analytics of a won level of the journey.
  std::function<void(Analysis::Params& params)> WinParams;
  /// A word of two letters or more in a level of the journey, as the wheel judged it or as the level found it;
  /// `result` is its SpeltCheckResult.
  std::function<void(int result, const std::string& word)> WordSpelt;
  /// The letters of a word just traced on the wheel, a key word's or an extra word's.
  std::function<void(const std::vector<LetterSpeltBase*>& letters)> WordTraced;
  /// Delivers a paid product that is the feature's own; false for another product.
  std::function<bool(const std::string& productId)> Deliver;
  /// What the feature changes in the contents of gift boxes, as they are opened.
  std::function<std::unique_ptr<IGiftOpenModifier>()> GiftOpenModifier;
  /// A topic of remote values has been fetched and is in force.
  std::function<void(const QvTopicData& topic)> TopicFetched;
  /// What places the feature's items on a level's grid as its data is made; the grid's features place theirs in the
  /// order of their slots.
  int GridItemSlot = 0;
  std::function<IGridItemDataEvent*()> GridItems;
  /// The data module whose values go into the backup, merged in the order of the slots, among those of the game's own
  /// (the bag 10, the levels 30, the daily puzzle 40, the profile 70). Null while the feature holds none.
  int DataModuleSlot = 0;
  std::function<ILocalDataModule*()> DataModule;
  /// A cell of the level's grid carries one of the feature's items, so that no reward offer stands on it.
  std::function<bool(int letterId)> HoldsCell;
  /// Takes out of a hint's targets, or the paper plane's cells, those that the feature keeps for itself.
  std::function<void(std::vector<LetterDataBase*>& targets)> NarrowHint;
  std::function<void(std::vector<UILetterGridBase*>& cells)> NarrowPlane;
  /// Dresses the paper plane's pick button over a cell, which the feature may need to lift its own item above.
  std::function<void(UILetterGridBase& cell, engine::Node& button)> OfferPlane;
  /// Drops what the feature keeps of the level being played, when that level's data is dropped (a new language, a
  /// level amended).
  std::function<void()> ResetLevel;
  /// What it adds to the screen of normal levels.
  LevelScreenHooks LevelScreen;
  /// What it adds to the screens of a won level.
  WinScreenHooks WinScreen;
  /// What it adds to the home page, the decoration, the profile and start-up.
  OutsideHooks Outside;

  template <class T>
  static std::unique_ptr<T> Make() {
    return std::make_unique<T>();
  }

  /// Logs and leaves out a second feature of the same name or type, and one whose type lies outside `kFeatureTypes`.
  static bool Register(ActivityFeature feature);
  /// Every feature in the tables' order: those with a schedule by the `order` of their rows, then the rest (and a
  /// type without its row) by name.
  static std::vector<const ActivityFeature*> All();
  /// The features with a schedule, in that order.
  static std::vector<const ActivityFeature*> Scheduled();
  /// Null for a type that no feature declares.
  static const ActivityFeature* OfType(int type);
  /// Calls a hook of every feature that has it, in the tables' order.
  template <class Hook, class... Args>
  static void CallEach(Hook ActivityFeature::*hook, Args&&... args) {
    for (const ActivityFeature* feature : All())
      if (feature->*hook) (feature->*hook)(args...);
  }
  /// The rule of a reward rule's key, over every feature; null when none declares it.
  static const ActivityConditionRule* FindCondition(std::string_view key);
};

/// Declares a feature with the members of `ActivityFeature` after its name. Write it in a .cpp file of its folder.
#define REGISTER_ACTIVITY(FeatureName, ...)            \
  static const bool kActivityRegistered##FeatureName = \
      ActivityFeature::Register(ActivityFeature{.Name = #FeatureName, __VA_ARGS__})
