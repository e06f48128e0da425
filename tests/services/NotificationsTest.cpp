#include <gmock/gmock.h>

#include "config/topics/QvConfigManager.h"
#include "platform/AppSettings.h"
#include "puzzle/play/GameManager.h"
#include "save/DPlayData.h"
#include "save/DUser.h"
#include "services/analytics/events/ActionUploadHelpers.h"
#include "services/notifications/NotificationManager.h"
#include "services/notifications/PlayHabits.h"
#include "standins/StandInLog.h"
#include "support/AnalyticsCapture.h"
#include "support/LocalClock.h"
#include "support/RealTables.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

class Notifications : public testing::Test {
 protected:
  void SetUp() override {
    SetLocalTime(DateTime(2027, 1, 4, 16));
    LoadRealTables();
    DPlayData::Instance().Init();
    Manager().Init();
  }

  static NotificationManager& Manager() { return NotificationManager::Instance(); }
  static void Configure(const std::string& values) {
    QvConfigManager::Instance().UseLocalValues(R"({"LocalNotify": {"push_func": true, )" + values + "}}");
  }

  /// What the device would show, by time.
  static std::map<std::string, Json> Pending() {
    std::map<std::string, Json> pending;
    for (const Json& entry : StandInLog::Read("notifications")) {
      if (entry["call"] == "cancel_all") pending.clear();
      if (entry["call"] == "schedule") pending[entry["time"]] = entry;
    }
    return pending;
  }
};

}  // namespace

TEST_F(Notifications, ComeAtTheConfiguredTimesAndOneADayNamesAWord) {
  Configure(R"("static_time": {"times": ["20:00", "9:30", "12"]})");
  ASSERT_TRUE(GameManager::Instance().OnGameStart(GamePlayType::Normal));
  const std::string word = Manager().NotifyWord();
  ASSERT_NE(GameManager::Instance().CurGameData()->GetWordData(word), nullptr);
  Manager().OnApplicationPause(true);

  auto pending = Pending();
  EXPECT_EQ(pending.size(), 22u) << "today's are past, or exactly four hours away";
  EXPECT_EQ(pending.rbegin()->first, "2027-02-03 20:00:00");
  EXPECT_THAT(pending["2027-01-05 20:00:00"]["body"].get<std::string>(), HasSubstr(word));
  EXPECT_THAT(pending["2027-01-05 09:30:00"]["body"].get<std::string>(), testing::Not(HasSubstr(word)));

  const AnalyticsCapture events;
  AppSettings::Set("standins.clicked_notification", pending["2027-01-05 20:00:00"]["id"]);
  Manager().OnApplicationPause(false);
  AppActionUploadHelper::Upload_Open();
  EXPECT_THAT(Pending(), IsEmpty());
  EXPECT_THAT(events.Of("open"), ElementsAre(HasSubstr("notify_notice_")));

  GameManager::Instance().CurPlayManager()->SpeltKeyWordEnd(*GameManager::Instance().CurGameData()->GetWordData(word));
  EXPECT_NE(Manager().NotifyWord(), word);
}

TEST_F(Notifications, StayAwayWhenSwitchedOff) {
  Manager().OnApplicationPause(true);
  Configure(R"("static_time": {"times": ["9"]}, "push_num": -1)");
  Manager().OnApplicationPause(true);
  Configure(R"("push_num": 1)");
  DUser::Instance().SetSettingNotification(0);
  Manager().OnApplicationPause(true);
  EXPECT_THAT(StandInLog::Read("notifications", "schedule"), IsEmpty());
}

TEST_F(Notifications, LearnTheTimeOfPlayCountingAClipOnceADay) {
  Configure(R"("push_mode": 2, "push_num": 1)");
  const auto playAt = [](DateTime time) {
    SetLocalTime(time);
    Manager().OnApplicationPause(false);
    Clock::Advance(1min);
    Manager().OnApplicationPause(true);
  };
  for (const int minute : {30, 32, 34}) playAt(DateTime(2027, 1, 5, 10, minute));
  for (const int day : {5, 6}) playAt(DateTime(2027, 1, day, 20, 1));
  EXPECT_EQ(Pending().begin()->first, "2027-01-07 20:00:00");
}

TEST(PlayHabits, KeepsChosenTimesApartAcrossMidnight) {
  PlayHabits habits({0, 0, 0, 0, 0, 9});
  habits.Count(204, 205);
  habits.Count(239, 249);
  EXPECT_EQ(habits.Counters().size(), 240u);
  // Clip 239 scores highest, with clip 5 in its window, and rules out both the others.
  EXPECT_THAT(habits.BusiestTimes(3), ElementsAre(239 * 360));
  habits.Count(198, 198);
  EXPECT_THAT(habits.BusiestTimes(3), ElementsAre(198 * 360, 239 * 360));
}
