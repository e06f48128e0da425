#pragma once

#include <string>
#include <vector>

#include "core/Singleton.h"
#include "save/SaveRecord.h"

/// Values of the daily puzzle. Times are Unix seconds; its users restart the today values themselves.
class DDailyChallenge : public Singleton<DDailyChallenge>, SaveRecord {
 public:
  DDailyChallenge() : SaveRecord("daily_challenge") {}

  STORED_VALUE(int, LastFinishGameTime, "last_finish_game_time");
  /// Daily levels completed on the day of LastFinishGameTime.
  STORED_VALUE(int, CompleteLevelNumToday, "level_complete_num_today");
  /// Letter id of the cell that holds the rewarded-ad box; -1 for none.
  STORED_VALUE(int, RewardBoxGridId, "CurLevelRewardBoxGridId", -1);
  STORED_VALUE(int, DailyGameStartLevel, "game_start_level");
  STORED_VALUE(bool, MainBtnAnimUnlockFinish, "main_btn_anim_unlock_finish");
  STORED_VALUE(int, FinishAdsNumToday, "ads_num_today");
  STORED_VALUE(bool, UserClickedDailyBtn, "user_clicked_btn");
  STORED_VALUE(int, UserClickNumToday, "user_click_btn_num_today");
  STORED_VALUE(int, UserLastClickDailyTime, "user_last_click_daily_time");
  STORED_VALUE(bool, Guided, "guided");
  STORED_VALUE(int, RewardBoxShowTimes, "CurLevelShowRewardBoxTimes");
  STORED_VALUE(int, SpeltWrongTimes, "CurLevelSpeltWrongTimes");
};

/// The steps done of the colour-by-word guides and of the classic guide.
class DColorGuide : public Singleton<DColorGuide>, SaveRecord {
 public:
  DColorGuide() : SaveRecord("DColorByWordGuide") {}

  STORED_MARK(GetColorGuideModule1o1, SetColorGuideModule1o1, "ColorGuideModule1_1");
  STORED_MARK(GetColorGuideModule1o2, SetColorGuideModule1o2, "ColorGuideModule1_2");
  STORED_MARK(GetColorGuideModule2o1, SetColorGuideModule2o1, "ColorGuideModule2_1");
  STORED_MARK(GetColorGuideModule3, SetColorGuideModule3, "ColorGuideModule3");
  STORED_MARK(ColorCGGuide1o1, SetColorCGGuide1o1, "ColorCGGuide1_1");
  STORED_MARK(ColorStartCGGuide, SetColorStartCGGuide, "ColorStartCGGuide");
  STORED_MARK(ColorCollectViewGuide, SetColorCollectViewGuide, "ColorCollectViewCilckGuide");
  STORED_MARK(ClassicGuideModule1o1, SetClassicGuideModule1o1, "ClassicGuideModule1_1");
  STORED_MARK(ClassicGuideModule1o2, SetClassicGuideModule1o2, "ClassicGuideModule1_2");

  bool ColorGuideModule1() const { return GetColorGuideModule1o1() && GetColorGuideModule1o2(); }
  bool ColorGuideModule2() const;
  bool ColorEnterGuideModule() const { return ColorGuideModule1() && ColorGuideModule2() && ClassicGuideModule1o1(); }
  bool GetClassicGuideModule() const { return ClassicGuideModule1o1(); }

  /// Marks every step done but the first of module 2.
  void ForceCompleteGuide();
};

/// Progress in the colour-by-word mode.
class DColorByWord : public Singleton<DColorByWord>, SaveRecord {
 public:
  DColorByWord() : SaveRecord("DColorByWord") {}

  STORED_VALUE(int, TopLevel, "Level", 1);
  STORED_VALUE(bool, IsGuideHint, "IsGuideHint");
  STORED_VALUE(int, CurSpeltRightCount, "CurSpeltRightCount");
  STORED_VALUE(int, StartGameTimestamp, "StartLevelTimestamp");
  STORED_VALUE(std::vector<std::string>, TopLevelWords, "Words");
  STORED_VALUE(std::vector<std::string>, TopLevelExtraWords, "ExtraWords");

  bool IsEnteredCurLevel(int level) const;
  void SetEnteredCurLevel(int level);
  bool CurLevelIsUnlocked(int level) const;
  void SetLevelUnlcoked(int level);
};

/// Counters that restart every calendar day.
class DDaily : public Singleton<DDaily>, SaveRecord {
 public:
  DDaily() : SaveRecord("daily") {}

  bool IsRecordForToday() const;
  /// Dates the record today and drops the counters.
  void Reset();
  bool ResetIfDateChanged();

  int GetCount(std::string_view key) const;
  /// Returns the new count.
  int IncrementCount(std::string_view key);

  int WheelRewardAdPlayCount() const { return GetCount(kWheelRewardAdPlayCount); }
  int IncrementWheelRewardAdPlayCount() { return IncrementCount(kWheelRewardAdPlayCount); }
  int ContinueReportCount() const { return GetCount(kContinueReportCount); }
  int IncrementContinueReportCount() { return IncrementCount(kContinueReportCount); }

 private:
  static constexpr std::string_view kWheelRewardAdPlayCount = "wheel_reward_ad_play_count";
  static constexpr std::string_view kContinueReportCount = "continue_report_count";

  STORED_VALUE(std::string, Date, "date");
};

/// The player's grading.
class DGrading : public Singleton<DGrading>, SaveRecord {
 public:
  DGrading() : SaveRecord("grading") {}

  STORED_VALUE(int, GradingStartLevel, "start_level", -1);
  STORED_VALUE(int, UserAverageGrade, "user_average_grade");

  platform::Json UserGrade() const;
  void SetUserGrade(const platform::Json& grade);
};
