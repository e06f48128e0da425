/*
 * Checks calendar arithmetic, text output and parsing with fixed dates, and reads the clock only
 * in the last test, which sets both zone and time first.
 */
#include "platform/DateTime.h"

#include <gtest/gtest.h>

#include "platform/Clock.h"

using namespace platform;
using namespace std::chrono_literals;

TEST(DateTime, DoesCalendarArithmetic) {
  const DateTime time(2028, 1, 31, 15, 4, 5);
  // A day that the target month lacks becomes its last one: January 31 turns into February 29 in a
  // leap year, and into November 30 two months back.
  EXPECT_EQ(time.AddMonths(1), DateTime(2028, 2, 29, 15, 4, 5));
  EXPECT_EQ(time.AddMonths(-2).Ymd(), 20271130);
  EXPECT_EQ(time.AddDays(30).Date(), DateTime(2028, 3, 1));
  EXPECT_EQ(time.DayOfWeek(), DayOfWeek::Monday);
  EXPECT_EQ(DateTime(2028, 12, 31).DayOfYear(), 366);
  // One millisecond before the epoch belongs to the previous day, so the division must round down
  // and not towards zero.
  EXPECT_EQ(DateTime::FromUnixMs(-1).Format("yyyy-MM-dd HH:mm:ss.fff"), "1969-12-31 23:59:59.999");
  EXPECT_EQ(DateTime(), DateTime(1, 1, 1));
  EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621'355'968'000'000'000);
}

TEST(DateTime, WritesUsEnglishTexts) {
  const DateTime time(2027, 1, 4, 0, 7, 9);
  EXPECT_EQ(time.ToString(), "1/4/2027 12:07:09 AM");
  EXPECT_EQ(time.ToRfc1123(), "Mon, 04 Jan 2027 00:07:09 GMT");
  EXPECT_EQ(time.Format("dddd, MMMM d 'of' yy"), "Monday, January 4 of 27");
}

TEST(DateTime, ReadsOnlyDatesThatExist) {
  const DateTime time(2027, 1, 4, 15, 4);
  for (const char* text :
       {"2027-01-04T15:04", "2027/1/4 15:04:00", "1/4/2027 3:04:00 PM", "2027-01-04T17:04:00.000+02:00"}) {
    EXPECT_EQ(DateTime::Parse(text), time) << text;
  }
  for (const char* text : {"", "2027-02-29", "2027-01-04T24:00", "2027-01-04 soon", "20270104"}) {
    EXPECT_FALSE(DateTime::Parse(text)) << text;
  }
  EXPECT_EQ(DateTime::ParseExact("20270104", "yyyyMMdd"), time.Date());
  // One digit short of the pattern.
  EXPECT_FALSE(DateTime::ParseExact("2027014", "yyyyMMdd"));
  EXPECT_EQ(DateTime::ParseRfc1123(time.ToRfc1123()), time);
  EXPECT_FALSE(DateTime::ParseRfc1123("Mon, 04 Foo 2027 10:00:00 GMT"));
}

TEST(DateTime, FollowsTheZoneAcrossDaylightSaving) {
  TimeZone::Set("America/St_Johns");
  Clock::StartStepped(DateTime(2027, 7, 1, 2, 0).UnixMs());
  // In summer the zone is 2:30 behind, so 02:00 UTC is 23:30 on the day before. The base offset
  // leaves out daylight saving: -3:30, or -210 minutes.
  EXPECT_EQ(DateTime::Now().ToRfc3339(), "2027-06-30T23:30:00.000-02:30");
  EXPECT_EQ(TimeZone::BaseUtcOffset(), -210min);
  // Clocks go back on November 7, which makes that local day 25 hours long.
  EXPECT_EQ(DateTime(2027, 11, 8).ToUtc() - DateTime(2027, 11, 7).ToUtc(), 25h);
  EXPECT_EQ(TimeZone::Id(), "America/St_Johns");
}
