#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "activities/core/AActivityBase.h"
#include "activities/core/ActivityViewManager.h"
#include "puzzle/model/LetterDataBase.h"
#include "puzzle/play/GridItemEventManager.h"
#include "save/CheckedNumber.h"

/// Its row of activity_type_list, and the activities of the type that the code names.
namespace NewActivityType {
inline constexpr int TYPE_WEEK_COLLECT = 201;
}  // namespace NewActivityType
namespace NewActivityId {
inline constexpr int ID_WEEKCOLLECT_1 = 2001;
inline constexpr int ID_WEEKCOLLECT_2 = 2021;
inline constexpr int ID_WEEKCOLLECT_3 = 2031;
}  // namespace NewActivityId

class GridItemLayer;
class WeekendCollectGridScript;
struct EventObj;
class GameDataBase;

/// The weekend collection's events on the bus.
enum class WeekendCollectEvent {
  /// An item view reached the level's button; Param1 the count now held (int).
  WeekendCollectItemEnd = 0,
  /// The same moment, for whoever only refreshes.
  WeekendCollectItem = 3,
  /// The start tip led into the panel; the home page refreshes its entry.
  WeekendStartPop = 13,
};

/// The weekend collection (type 201; activities 2001, 2021 and 2031, one for each theme). While a run lasts, some free
/// letters of a normal level carry the run's item, every so many levels and only once the start tip has been shown.
/// Completing such a letter's word puts one item into the bag; the run's steps are gift boxes that open at rising
/// counts. A run that changes, closes or starts a new week takes the items out of the bag again.
class WeekendCollectionManager : public AActivityBase, public IGridItemDataEvent {
 public:
  static constexpr std::string_view ModuleKey = "ActivityWeekCollection";
  static constexpr std::string_view TriggerLevel = "LastTriggerLevel";
  static constexpr std::string_view NextTiggLevel = "NextTriggerLevel";
  static constexpr std::string_view LocalLetters = "LocalLetters";
  static constexpr std::string_view CollectItemId = "CurCollectItemId";
  static constexpr std::string_view OpenIndex = "OpenIndex";
  static constexpr std::string_view CurrentAcID = "CurrentAcID";
  static constexpr std::string_view StartUIHasPoped = "StartUIHasPoped";
  static constexpr std::string_view CloseUIHasPoped = "CloseUIHasPoped";
  static constexpr std::string_view kCollectSource = "weekend_collection";
  /// The weeks that a run's open index may count.
  static constexpr int kMostWeeks = 10'000;

  WeekendCollectionManager() : AActivityBase(std::string(ModuleKey), NewActivityType::TYPE_WEEK_COLLECT) {}
  ~WeekendCollectionManager() override;

  void OnRegistSuccess() override;
  void OnActivityNatureClosed(ActivityData& activity, int times) override;
  void OnActivityOpen(ActivityData& activity) override;
  void OnActivityClose(ActivityData& activity) override;
  /// The themes take their turns by the table's weeks; moved to the moment the type opens, all three would run at once.
  bool IsDynamicDurTimeActivity() const override { return false; }
  bool IsActivityCloseResetRewardedStatus() const override { return true; }
  bool IsShow() const override;
  void AfterActivityConfigOverrideSuccess() override {}
  /// Chooses the level's marked letters, or keeps those of a level entered again.
  void InitGridItemData() override;

  // Stored values.
  int LastTriggerLevel() const { return GetNumber(TriggerLevel, -1, CheckedNumber::kMostLevel).value_or(-1); }
  int NextTriggerLv() const { return GetNumber(NextTiggLevel, 0, CheckedNumber::kMostLevel).value_or(0); }
  std::vector<int> LocalLetterIDs() const {
    return GetNumbers(LocalLetters, 0, CheckedNumber::kMostId).value_or(std::vector<int>{});
  }
  void SetLocalLetterIDs(const std::vector<int>& ids);
  int CurCollectItemId() const { return GetNumber(CollectItemId, -1, CheckedNumber::kMostId).value_or(-1); }
  int CurOpenIndex() const { return GetNumber(OpenIndex, 0, kMostWeeks).value_or(0); }
  int CurAcId() const { return GetNumber(CurrentAcID, -1, CheckedNumber::kMostId).value_or(-1); }
  bool HasStartUIPoped() const { return GetData<bool>(StartUIHasPoped, false); }
  bool HasCloseUIPoped() const { return GetData<bool>(CloseUIHasPoped, false); }

  using AActivityBase::GetActivityData;
  bool IsAcRunning() const;
  /// The nearest run while it is running, else null.
  ActivityData* GetActivityData() const;
  int GetCurCollectItemCount() const;
  /// The largest box target of the activity.
  static int GetMaxCount(const ActivityData& activity);
  /// True without a running run, or once the count reaches the last box.
  bool CollectAllItems() const;
  /// The home entry asks with false, the level's button with true.
  bool CanShowEnterBtn(bool isMainLevel) const;
  bool IsCollectGrid(int letterId) const;
  bool CanPopStartUI() const;
  void ShowStartUI();
  bool CanPopCloseUI() const;
  void ShowCloseUI();
  /// The gift of a box that rewards exactly one item; -1 otherwise.
  static int LoadGiftId(const ActivityDetail* detail);
  /// A box's gift was opened: the box is claimed and, when that was granted, the gift's contents go into the bag.
  void OnGiftOpen(const std::vector<Hint>& rewards, ActivityDetail& detail);
  void RemoveItem(int letterId);

  /// How many items a level of that many words gets: a uniform draw between the remote bounds, or the built-in ones.
  static int GetCollectGirdCount(int wordCount);
  /// (least, greatest), each rounded half to even.
  static std::pair<int, int> CollectCountRange(int wordCount);
  /// The weeks from the Monday of `startTime`'s week to the day after `now`, rounded up.
  static int GetOpenIndex(int64_t startTime, int64_t now);
  /// The level's letters that may carry an item: at most one free letter not shared with another word for each word,
  /// crossing letters only to make up a shortfall; none at all while a word is complete. `draw(count)` answers a
  /// uniform index below count.
  static std::optional<std::vector<int>> ChooseLetters(GameDataBase& level, int count, int rewardAdLetter,
                                                       const std::function<int(int)>& draw);

 private:
  void InitListeners();
  /// Lists a box's gift that an older version left unopened in the bag for the pop-up of rewards to open.
  void OpenGiftsLeftInTheBag();
  void ResetAllData();
  void RecycleRes();
  bool IsAcChange() const;
  void GenerateNewCollections();
  void CreateGride(int letterId);
  void RemoveColletcLetter(int letterId);
  void TryTriggerWeekendCollect(const LetterList& letters);
  void DropLayer();
  GridItemLayer* Layer();

  void OnLetterCompleted(const EventObj& event);
  void OnGridInitCompleted();
  void OnWordCompleted(const EventObj& event);
  void OnLanguageChanged();
  void OnLevelCompleted();
  void CollectItem(const EventObj& event);
  void OnWordWillShow(const EventObj& event);

  std::map<int, Weak<WeekendCollectGridScript>> mCollectGrid;
  std::map<int, Weak<WeekendCollectGridScript>> mFlyItemDic;
  std::map<int, Weak<WeekendCollectGridScript>> flyingItems;
  Weak<GridItemLayer> mGridItemLayer;
};

/// The weekend collection's views: its themes' pictures, animations and texts.
class WeekendAcViewManager : public ActivityViewManager {
 public:
  static std::string WeekendCollectBtnIcon(int activityId);
  static std::string WeekendCollectProgressIcon(int activityId);
  static std::string WeekendCollectTipPath(int activityId);
  /// The translate id of the start or close tip's line.
  static std::string WeekendCollectTipDesText(int activityId, bool isStart);
};
