#include <gmock/gmock.h>

#include <limits>

#include "activities/luckyletter/ActivityLuckyLetter.h"
#include "save/DUser.h"
#include "support/LocalClock.h"
#include "support/RealTables.h"
#include "support/RemoteValues.h"
#include "support/TopLevel.h"

using namespace testing;

namespace {

TEST(LuckyLetterTest, ALaterWindowIsOpenForItsOpenPeriodAndNoWindowWithoutOne) {
  UseShippedRemoteValues();
  UseRemoteValues(
      R"({"NewCurrency": {"economy_switch": 0}, "LuckyLetter": {"duration_time": 10, "interval_time": 38}})");
  StartLoggedInPlayer();  // Monday 2027-01-04 10:00
  SetTopLevel(25);
  DUser::Instance().SetFirstLoginTime(static_cast<int>(DateTime(2027, 1, 1).ToUtc().UnixMs() / 1000));
  ActivityLuckyLetter lucky;
  const int start = static_cast<int>(DateTime(2027, 1, 4, 10, 0).ToUtc().UnixMs() / 1000);
  DLuckyLetter::Instance().SetLuckyLetterLastOpen(start);
  // Open 10 hours in every 48: in the second cycle, hour 9 is open and hour 12 is not.
  for (const auto& [hour, open] :
       std::vector<std::pair<int, bool>>{{9, true}, {12, false}, {48 + 9, true}, {48 + 12, false}, {48 + 30, false}}) {
    SetLocalTime(DateTime(2027, 1, 4, 10, 0) + std::chrono::hours(hour));
    EXPECT_EQ(lucky.IsActivityOpen(), open) << hour;
  }
  UseRemoteValues(R"({"LuckyLetter": {"duration_time": 0, "interval_time": 0}})");
  EXPECT_FALSE(lucky.IsActivityOpen());  // no modulo by zero
}

// A clock past January 2038, as one put ten years ahead twice reads: the window's start is held at the last second
// that its stored int holds, not wrapped into one that its reader must refuse.
TEST(LuckyLetterTest, AClockPastTheLastIntSecondIsHeldThereNotWrapped) {
  UseShippedRemoteValues();
  UseRemoteValues(
      R"({"NewCurrency": {"economy_switch": 0}, "LuckyLetter": {"duration_time": 10, "interval_time": 38}})");
  StartLoggedInPlayer();
  SetTopLevel(25);
  DUser::Instance().SetFirstLoginTime(static_cast<int>(DateTime(2027, 1, 1).ToUtc().UnixMs() / 1000));
  SetLocalTime(DateTime(2047, 1, 4, 10, 0));
  ActivityLuckyLetter lucky;
  EXPECT_TRUE(lucky.CanPopActiveUI());
  EXPECT_EQ(DLuckyLetter::Instance().LuckyLetterLastOpen(), std::numeric_limits<int>::max());
  EXPECT_GT(lucky.CountDownTime(), 0);
}

}  // namespace
