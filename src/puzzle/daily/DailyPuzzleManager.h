#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "config/topics/features/DailyTopics.h"
#include "core/Prelude.h"
#include "platform/DateTime.h"
#include "platform/EnumNames.h"
#include "save/ADataPersistance.h"
#include "save/LocalDataModule.h"

class DailyPuzzleCollect;
struct EventObj;

/// What a day of the daily puzzle's calendar allows.
enum class DailyLevelState {
  WaitToActive = 0,       ///< a past day, neither won nor unlocked: it can be unlocked
  LimitedTimeActive = 1,  ///< today, not won yet
  Active = 2,             ///< a past day that was unlocked and is not won yet
  Completed = 3,
  Locked = 4,  ///< a day to come, or outside the season
};

constexpr auto NamesOf(DailyLevelState) {
  using enum DailyLevelState;
  return std::to_array<platform::EnumName<DailyLevelState>>({{WaitToActive, "WaitToActive"},
                                                             {LimitedTimeActive, "LimitedTimeActive"},
                                                             {Active, "Active"},
                                                             {Completed, "Completed"},
                                                             {Locked, "Locked"}});
}

/// The daily puzzle: one crossword for each day of a season that remote values set. Today's can be played as it is; a
/// missed day is first unlocked by an ad, diamonds or coins. It keeps each daily level's progress, the collectibles of
/// each day and month, the four boxes of each month and the mode's guides. Every query reads the stored values afresh.
class DailyPuzzleManager : public ADataPersistanceSingleton<DailyPuzzleManager>, public ILocalDataModule {
 public:
  static constexpr std::string_view ModuleKey = "DailyPuzzleData";
  static constexpr int RewardBoxCount = 4;
  /// What a month's levels can gather: a level of each day, each with far fewer collectibles than a hundred.
  static constexpr ValueReach kMonthCollectReach{0, 31 * 100};

  DailyPuzzleManager();
  ~DailyPuzzleManager() override;

  /// Once, at start-up.
  void Init();

  // The season

  bool IsDailyPuzzleOpen() const;
  /// Whether a daily level is being played.
  static bool IsDailyV2();
  DateTime DailyStartDateTime() const;
  /// The first day after the season.
  DateTime DailyEndDateTime() const;
  /// The day's level, from 1 on the season's first day; -1 outside the season.
  int GetLevelByDate(DateTime date) const;
  /// A level below 1 gives the first day, one beyond the season the end day.
  DateTime GetDateTimeByLevel(int level) const;
  DailyLevelState LevelState(DateTime date) const;
  /// One state for each day of the month, the 1st first.
  std::vector<DailyLevelState> GetDailyStatesByDateTime(int year, int month) const;
  bool IsTodayLevelComplete() const;

  UnlockLevelMode CurUnlockLevelMode() const;
  int CurUnlockLevelModeCount() const;
  std::vector<int> DailyPuzzleV2ItemCollectProgress() const;

  // Playing a day

  /// A tap on a day: plays it, unlocks it first, or does nothing, as its state says.
  void TryEnterLevel(DateTime date);
  void TryUnlockLevel();
  /// Starts the tapped day's level; `onUnlock` runs with the level before it loads. Nothing for a day outside the
  /// season or one whose level is not in the bank.
  void EnterLevel(std::function<void(int)> onUnlock = {});
  void OnAdRewardSuccess();
  void RecordUnlockLevel(int level, bool add);
  /// Days of the levels entered and not won, in the order of entry.
  std::optional<std::vector<DateTime>> GetInProgressLevel() const;
  /// Drops the saved progress of the current level.
  void OnLevelDataAmend();

  int CurLevel() const { return curLevel_; }
  /// The tapped day, at midnight.
  DateTime CurClickDateTime() const { return currentClickDateTime_; }
  /// Null before `Init`.
  DailyPuzzleCollect* Collect() const { return dailyPuzzleCollect_.get(); }

  /// "4_1" in winter, "1_1" in spring, "2_1" in summer, "3_1" in autumn, by today's month.
  static std::string BgId();
  static std::string GetBgPath();

  // Stored values

  std::string KeyLevel(std::string_view valueKey) const;
  static std::string KeyDate(std::string_view valueKey, std::string_view date);

  std::vector<int> CompleteLevels() const { return GetData<std::vector<int>>("DCompleteLevels"); }
  void SetCompleteLevels(const std::vector<int>& levels) { SaveData("DCompleteLevels", levels); }
  std::vector<int> UnlockLevels() const { return GetData<std::vector<int>>("DUnlockedLevel"); }
  void SetUnlockLevels(const std::vector<int>& levels) { SaveData("DUnlockedLevel", levels); }
  std::vector<int> AllEnterLevel() const { return GetData<std::vector<int>>("DEnterLevels"); }
  void SetAllEnterLevel(const std::vector<int>& levels) { SaveData("DEnterLevels", levels); }

  using Texts = std::vector<std::string>;
  Texts LevelCompleteWords() const { return GetData<Texts>(KeyLevel("DLevelCompleteWords")); }
  void SetLevelCompleteWords(const Texts& words) { SaveData(KeyLevel("DLevelCompleteWords"), words); }
  Texts LevelHintLetters() const { return GetData<Texts>(KeyLevel("DLevelHintLetters")); }
  void SetLevelHintLetters(const Texts& cells) { SaveData(KeyLevel("DLevelHintLetters"), cells); }
  Texts LevelLevelExtraWords() const { return GetData<Texts>(KeyLevel("DLevelExtraWords")); }
  void SetLevelLevelExtraWords(const Texts& words) { SaveData(KeyLevel("DLevelExtraWords"), words); }
  Texts LevelRecentLevelWordList() const { return GetData<Texts>(KeyLevel("DRecentLevelWordList")); }
  void SetLevelRecentLevelWordList(const Texts& words) { SaveData(KeyLevel("DRecentLevelWordList"), words); }
  std::string LevelQuestionMD5() const { return GetData<std::string>(KeyLevel("DLevelQuestionMD5"), ""); }
  void SetLevelQuestionMD5(const std::string& digest) { SaveData(KeyLevel("DLevelQuestionMD5"), digest); }
  /// The cell of the current level's collectible; -1 for none.
  int DailyCollectItemId() const { return GetData(KeyLevel("DDailyPuzzleCollect"), -1); }
  void SetDailyCollectItemId(int cell) { SaveData(KeyLevel("DDailyPuzzleCollect"), cell); }
  bool UnlockGuide1() const { return GetData("DDialyV2UnlockGuide1", false); }
  void SetUnlockGuide1(bool shown) { SaveData("DDialyV2UnlockGuide1", shown); }
  bool UnlockGuide2() const { return GetData("DDialyV2UnlockGuide2", false); }
  void SetUnlockGuide2(bool shown) { SaveData("DDialyV2UnlockGuide2", shown); }
  /// Whether the home page's daily button was tapped today; each day has a key of its own.
  bool DailyBtnClickToday() const;
  void SetDailyBtnClickToday(bool clicked);

  /// Collectibles gathered in that day's level.
  int GetLevelCollectItemCount(DateTime date) const;
  void AddLevelCollectItemCount(DateTime date, int n);
  void SetCollectItemCount(DateTime date, int n);
  void AddLevelCollectItems(int n) { AddLevelCollectItemCount(currentClickDateTime_, n); }

  // The months' collectibles and boxes

  int GetDailyCollectCountMonth(int year, int month) const;
  /// Stores the month's total and uploads it.
  void SetDailyCollectCountMonth(int year, int month, int count);
  /// 1 once the box was taken.
  int GetDailyRewardState(int year, int month, int box) const;
  void SetDailyRewardState(int year, int month, int box, int state);
  bool IsBoxCanReceive(int year, int month, int box) const;
  /// Whether a box of some month of the season waits to be taken.
  bool HasRewardNeedToReceive() const;
  /// Reports each box threshold that a month's total passed from `oldTotal` to `newTotal`.
  void LogItemProgressToEs(DateTime date, int oldTotal, int newTotal) const;

  // The user-data sync

  DataValueType ValueType() const override { return DataValueType::Int; }
  LocalData GetLocalData() override;
  static void AddServerItem(const std::string& key, const std::string& value, UserDataModule module, LocalData& data,
                            ValueReach reach);
  void OnPatchUserData(const EventObj& event);
  static void UploadDate2Server(UserDataModule module, const std::string& key, const std::string& value);

  // Analytics

  void EsFirstEnterLevel() const;
  void EsUnlockLevel(int kind, int count) const;
  static void DailyV2Log(std::string_view text);

 private:
  void OnLevelComplete();
  void OnLanguageChange();
  /// Whether the bank has the level, so that a start would not fail after an unlock was paid.
  bool CanPlayLevel(int level) const;
  static std::string MonthKey(int year, int month);

  std::unique_ptr<DailyPuzzleCollect> dailyPuzzleCollect_;
  int curLevel_ = 0;
  DateTime currentClickDateTime_;
};
