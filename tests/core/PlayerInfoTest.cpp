/*
 * Logs in repeatedly with new PlayerInfo objects while the local clock is moved, so what one run
 * saves is what the next one reads. DUser holds the saved values that the login count and the user
 * code depend on.
 */
#include "services/device/PlayerInfo.h"

#include <gmock/gmock.h>

#include "save/DUser.h"
#include "support/LocalClock.h"

TEST(PlayerInfo, CountsTheDaysAfterTheInstallDay) {
  SetLocalTime({2027, 1, 4, 22});
  const int64_t installed = Clock::UnixSeconds();
  PlayerInfo first;
  EXPECT_EQ(first.FirstOpenTime(), DateTime());
  first.Login();
  EXPECT_EQ(first.DaysActuallyLogin(), 0);
  EXPECT_EQ(first.FirstVersion(), "2.0.0");
  EXPECT_EQ(first.LastVersionName(), "1.0.0");

  Clock::Advance(1h);
  PlayerInfo sameDay;
  sameDay.Login();
  EXPECT_EQ(sameDay.DaysActuallyLogin(), 0);
  EXPECT_EQ(sameDay.LastLoginTime(), installed);
  EXPECT_EQ(sameDay.LastVersionName(), "2.0.0");

  // 22:00 plus three hours is 01:00 on the next date, which counts as one day although
  // HoursToInstall is 3.
  Clock::Advance(2h);
  PlayerInfo nextDay;
  nextDay.Login();
  EXPECT_EQ(nextDay.DaysActuallyLogin(), 1);
  EXPECT_EQ(nextDay.DaysToInstall(), 1);
  EXPECT_EQ(nextDay.HoursToInstall(), 3);
  EXPECT_EQ(nextDay.FirstOpenTimeInSecond(), installed);
  EXPECT_EQ(nextDay.Segment(), first.Segment());
}

TEST(PlayerInfo, TheDaysFirstRunAlwaysReadsOneLogin) {
  SetLocalTime({2027, 1, 4, 10});
  DUser& user = DUser::Instance();
  PlayerInfo().Login();
  EXPECT_EQ(user.TodayLoginCount(), 1);

  user.SetIsTodayFirstLogin(false);
  PlayerInfo().Login();
  EXPECT_EQ(user.TodayLoginCount(), 2);

  // The count reads 1 again on the new date without another Login.
  Clock::Advance(24h);
  EXPECT_EQ(user.TodayLoginCount(), 1);
}

TEST(PlayerInfo, AZeroedAdvertisingIdGivesWayToTheUserIdForGood) {
  PlayerInfo& player = PlayerInfo::Instance();
  DUser::Instance().SetSavedUuid("  ");
  DUser::Instance().SetEsSavedGAID("00000000-0000-0000-0000-000000000000");
  const std::string code = player.GetUserUniqueIdentiferCode();
  EXPECT_EQ(code.size(), 36u);
  EXPECT_EQ(code, player.GetUserId());

  // The fallback was kept on the first request, so an id that turns up later no longer changes the
  // code.
  DUser::Instance().SetEsSavedGAID("a-real-id");
  EXPECT_EQ(player.GetUserUniqueIdentiferCode(), code);
}
