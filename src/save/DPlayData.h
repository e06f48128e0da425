#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "save/LocalDataModule.h"
#include "save/SaveRecord.h"

enum class HINT_BTN_TYPE;

enum class PlayDataEvents { CostInfoChange };

/// The play record: where the player stands, the levels in progress, per-level logs and the purchase totals.
/// Times are Unix seconds.
class DPlayData : public Singleton<DPlayData>, public ILocalDataModule, SaveRecord {
 public:
  using Texts = std::vector<std::string>;

  struct SyncDataKeys {
    static constexpr const char* LevelProgressMain = "LevelProgressMain";
    static constexpr const char* TotalCost = "totalCost";
    static constexpr const char* LastCostTime = "lastCostTime";
  };

  DPlayData() : SaveRecord("play_main") {}

  /// Run once at start-up, after the configuration has loaded.
  void Init();

  // ---- Level position: the number of completed level groups and the level within the next one.

  /// The normal level that the player plays next.
  int TopLevel() const { return baseLevel_ + level_; }
  int TopLevelES() const { return TopLevel(); }
  /// TopLevel is past the last configured level.
  bool ExceedTopLevel() const;
  bool AllLevelGroupFinished() const { return allLevelGroupFinished_; }
  /// Id of the current level group; none when all are complete.
  std::optional<std::string> GetTopLevelGroupSequence() const;
  int GetLevelByLevelGroupAndLevelIndex(int groupIndex, int levelIndex) const;

  void IncrementLevel();
  /// Follows IncrementLevel when the level won was the last of its group.
  void RecordLevelGroupComplete();
  /// The latest time for an index past the end; 0 while no group is complete.
  int GetLevelGroupCompleteTime(int groupIndex) const;

  // To move the position, set both of these and then call UpdateLevelInfo(false).
  int CompletedLevelGroupCount() const { return static_cast<int>(GroupCompleteTimes().size()); }
  void SetCompletedLevelGroupCount(int count);
  int CurrentLevelGroupLevel() const { return level_; }
  void SetCurrentLevelGroupLevel(int level);
  /// Recomputes the position from the store; `resetLevel` restarts it at the current group's first level.
  void UpdateLevelInfo(bool resetLevel);
  /// Moves the position to a normal level, with every group before its own complete. False, moving nothing, when no
  /// group holds that level.
  bool MoveToLevel(int level);

  /// TopLevel as of the last win, or as the backend patched it.
  STORED_VALUE(int, TopLevelMain, "TopLevelMain");

  int TopDailyLevel() const { return Read<int>(kDailyLevel, 1); }
  void IncrementDailyLevel() { Write<int>(kDailyLevel, TopDailyLevel() + 1); }
  void IncrementDailyLevelByGroup() { Write<int>(kDailyLevel, TopDailyLevel() + kDailyLevelsPerGroup); }

  // ---- The normal level in progress.

  STORED_VALUE(Texts, TopLevelProgress, "top_level_progress_word");
  STORED_VALUE(Texts, TopLevelProgressHint, "top_level_progress_hint");
  STORED_VALUE(Texts, TopLevelGetByRewardAd, "TopLevelProgressRewardAd");
  STORED_VALUE(Texts, TopLevelGetByStrategyReward, "TopLevelProgressStrategyReward");
  STORED_VALUE(Texts, TopLevelProgressExtra, "top_level_progress_extra");
  STORED_VALUE(Texts, TopLevelProgressAllWords, "top_level_progress_all_words");
  STORED_VALUE(Texts, RecentLevelAllWords, "recent_level_all_words");
  STORED_VALUE(std::string, TopLevelProgressMd5, "top_level_progress_md5");
  /// Letter id of the cell that offers its letter for a rewarded ad; -1 for none.
  STORED_VALUE(int, TopLevelRewardAdLetterId, "TopLevelRewardAdLetterId", -1);
  STORED_VALUE(int, TopLevelSpeltWrongTimes, "TopLevelSpeltWrongTimes");
  STORED_VALUE(int, TopLevelRewardAdTriggerTimes, "TopLevelTriggerRewardAdTimes");

  void ResetRewardAdLetterState();
  /// Forgets the normal level in progress.
  void ResetMianPlayLevelData();

  // ---- The daily level in progress.

  STORED_VALUE(Texts, TopDailyLevelProgressHint, "top_level_daily_progress_hint");
  STORED_VALUE(Texts, TopDailyLevelGetByRewardAd, "TopDailyLevelGetByRewardAd");
  STORED_VALUE(Texts, TopDailyLevelProgressExtra, "top_daily_level_progress_extra");
  STORED_VALUE(Texts, TopLevelDailyProgressAllWords, "top_level_daily_progress_all_words");
  STORED_VALUE(Texts, RecentDailyLevelAllWords, "recent_daily_level_all_words");
  STORED_VALUE(std::string, TopLevelDailySelectWord, "top_level_daily_select_word");
  STORED_VALUE(int, DailyChallengePreLevel, "DailyChallengePreLevel", -1);

  // ---- Counters of the current level, for analytics.

  /// The normal level last entered.
  STORED_VALUE(int, GameStartLevel, "game_start_level");
  STORED_VALUE(int, ShuffleUseCount, "shuffle_use_count");
  STORED_VALUE(int, HintsCount, "use_hint_times_current_level");
  STORED_VALUE(int, GameStuckTimes, "game_stuck_times");
  STORED_VALUE(int, GameDutationTime, "game_duration_time");
  STORED_VALUE(int, NeedMinusTime, "need_minus_time");
  STORED_VALUE(int, BonusCount, "bonus_count");
  STORED_VALUE(int, LocalContinueSpeltKeyWordNum, "continue_spelt_key_word_num");

  // ---- Recent play.

  int RecentLevel() const { return Read<int>("recent_level", TopLevel()); }
  STORED_VALUE(int, RecentLevelGroup, "recent_level_group", 1);
  STORED_VALUE(Texts, RecentLevelWords, "recent_level_words");
  STORED_VALUE(Texts, RecentLevelExtra, "recent_level_extra");
  STORED_VALUE(int, TodayGameWinTimes, "game_normal_win_times");
  STORED_VALUE(int, LastWinTime, "last_game_normal_win_time");
  STORED_VALUE(int, TodayPopRewadHintTime, "TodayPopRewadHintTime");
  STORED_VALUE(int, LastPopRewardHintTime, "LastPopRewardHintTime");

  void AddTodayGameWinTimes();

  // ---- Logs by level.

  /// Counts a hint of this kind for TopLevel.
  void OnHintUseSuccess(HINT_BTN_TYPE kind);
  int GetLevelHintUseCount(int level, HINT_BTN_TYPE kind) const;
  platform::Json HintsData() const;
  void SetHintsData(const platform::Json& data);

  int GetGameLeaveCount(int level) const;
  void IncrementGameLeaveCount(int level);
  bool IsGameLevelFinished(int level) const;
  void SaveFinishedGameLevel(int level);

  bool GetLevelConfigIsDynamicComplex(int level) const;
  void SetLevelConfigIsDynamicComplex(int level, bool dynamic);
  int GetLevelComplex(int level) const;
  void SetLevelComplex(int level, int complexity);
  int GetLevelCostTime(int level) const;
  void SetLevelCostTime(int level, int seconds);

  // ---- The questions that levels were served with.

  /// Digest of the question that a level was last played with.
  std::string GetLevelQuestionMD5(int level) const;
  void SetLevelQuestionMD5(int level, const std::string& digest);
  /// The test question set that remote config chose for a language.
  std::string GetQvLanguageQuestion(const std::string& language) const;
  void SetQvLanguageQuestion(const std::string& language, const std::string& questionSet);
  STORED_VALUE(bool, UpdateLevelQuestionCfg, "QvUpdateLevelQuestion");

  // ---- Purchases.

  STORED_VALUE(float, MaxCost, "max_cost");
  STORED_VALUE(float, TotalCost, "total_cost");
  STORED_VALUE(int, TotalCostTimes, "total_cost_times");
  STORED_VALUE(int64_t, LastCostTime, "last_cost_time");
  /// Sum of the prices in the store's own currency.
  STORED_VALUE(float, TotalLocalizedPrice, "total_localized_price");

  /// Books a purchase, sends CostInfoChange and has the totals uploaded. Amounts of 0 or less are ignored.
  void AddCost(float amount);
  void AddLocalizedPrice(float price);
  void ResetCostInfo(float totalCost, int64_t lastCostTime);

  // ---- User-data sync.

  DataValueType ValueType() const override { return DataValueType::Int; }
  LocalData GetLocalData() override;
  /// Takes over the backend's values; one that does not parse is logged and skipped.
  void OnPatchUserData(UserDataModule module, const UserDataTexts& values);

 private:
  static constexpr std::string_view kDailyLevel = "progress_daily_level";
  static constexpr int kDailyLevelsPerGroup = 10;

  STORED_VALUE(std::vector<int>, GroupCompleteTimes, "progress_level_group");
  STORED_VALUE(int, StoredLevel, "progress_level", 1);
  STORED_VALUE(std::vector<int>, FinishedLevels, "game_finished_levels");

  void CheckFinishedAllLevels();

  int baseLevel_ = 0;
  int level_ = 0;
  bool allLevelGroupFinished_ = false;
};
