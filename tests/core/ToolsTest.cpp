/*
 * Checks the shared helpers for local dates, durations, versions, weighted draws, hashes, prices,
 * encryption and ids against fixed results. The time zone, clock, random seed or default locale is
 * set first where a result could depend on it.
 */
#include "core/Tools.h"

#include <gmock/gmock.h>
#include <unicode/locid.h>

#include "core/AESUtil.h"
#include "core/Dates.h"
#include "core/IdGenerator.h"
#include "core/PriceTool.h"
#include "platform/Random.h"
#include "support/LocalClock.h"
#include "support/LogCapture.h"

using testing::ElementsAre;

TEST(Tools, DaysFollowTheLocalCalendar) {
  TimeZone::Set("Asia/Kolkata");
  SetLocalTime({2027, 1, 3, 23, 59, 59});
  // India is 5:30 ahead of UTC, so this is 23:59:59 local time on Sunday the 3rd, and now + 1 is
  // the next local midnight.
  const int64_t now = DateTime(2027, 1, 3, 18, 29, 59).UnixSeconds();

  EXPECT_EQ(Tools::GetCurrentTimeUnix(), now);
  EXPECT_EQ(Tools::ConvertTimeStrToTimeStamp("2027/1/3 23:59:59"), now);
  EXPECT_EQ(Tools::GetCurrentDayEndTimeUnix(), now + 1);
  EXPECT_EQ(Tools::CutTimeStampToDayStart(now), now + 1 - Tools::DAY_SECONDS);
  EXPECT_EQ(Tools::GetCurrentWeekDay(), 7);
  EXPECT_EQ(Tools::GetDateTimeByStamp(now + 1), "Jan 4, 2027");
  // For a Monday the result is the Monday after it, not the same day.
  EXPECT_EQ(Tools::GetMondayZeroTime({2027, 1, 4, 9}), DateTime(2027, 1, 11));
  EXPECT_EQ(Dates::DaysBetween(now, now + 1), 1);
  EXPECT_EQ(Dates::DaysBetween(now + 1, now), -1);
  EXPECT_EQ(Dates::DaysBetween(now - 86399, now), 0);
  // One second back already gives -1, since hours are rounded down, not toward zero.
  EXPECT_EQ(Dates::HoursBetween(now, now - 1), -1);
}

TEST(Tools, DurationTexts) {
  const std::pair<int, std::array<std::string, 4>> cases[] = {
      {0, {"0s", "0s", "00:00", "00:00:00"}},     {59, {"59s", "59s", "00:59", "00:00:59"}},
      {120, {"2m", "2m", "02:00", "00:02:00"}},   {125, {"2m 5s", "2m", "02:05", "00:02:05"}},
      {3659, {"1h", "1h", "01:00", "01:00:59"}},  {3725, {"1h 2m", "1h", "01:02", "01:02:05"}},
      {89999, {"1d", "1d", "01:00", "24:59:59"}}, {90061, {"1d 1h", "1d", "01:01", "25:01:01"}},
  };
  // The first three forms keep the largest units: 3659 seconds lose their 59 seconds, and 90061
  // reads 1d 1h, 1d and 01:01. The last form keeps counting hours, so the same value is 25:01:01.
  for (const auto& [seconds, texts] : cases) {
    EXPECT_THAT(texts,
                ElementsAre(Tools::UniversalSecondsToTimeStr(seconds), Tools::SecondsFloorToSingleTimeStr(seconds),
                            Tools::SecondsToTimePointStr(seconds), Tools::SecondsToTimeString(seconds)));
  }
  EXPECT_THAT(Tools::SecondsToTimeStr(3725), testing::Pair(false, "01:02:05"));
  EXPECT_THAT(Tools::SecondsToTimeStr(90061), testing::Pair(true, "1"));
  // A negative time is not split up; it stays whole in the last place.
  EXPECT_THAT(Tools::SecondsToTimeArr(-65), ElementsAre(0, 0, 0, -65));
}

TEST(Tools, ReadsVersionsAndTimesOfDay) {
  LogCapture log;
  EXPECT_EQ(Tools::CovertVersionToCode("1.5.7.develop"), 105070);
  EXPECT_EQ(Tools::CovertVersionToCode("1.5"), 0);
  EXPECT_THAT(log.Errors(), ElementsAre("illegal version number:1.5"));
  EXPECT_EQ(Tools::ConvertDayStrToSeconds("1:30"), 5400);
  EXPECT_EQ(Tools::ConvertDayStrToSeconds(" "), 0);
  EXPECT_THROW(Tools::ConvertDayStrToSeconds("1:x"), std::invalid_argument);
  EXPECT_THROW(Tools::ConvertTimeStrToTimeStamp("soon"), std::invalid_argument);
}

TEST(Tools, DrawsInProportionToWeight) {
  Random::Seed(1);
  std::array<int, 4> draws{};
  for (int i = 0; i < 4000; ++i) ++draws[Tools::GetRandomIndexByWeight({0, 1, 0, 3})];
  EXPECT_EQ(draws[0] + draws[2], 0);
  EXPECT_NEAR(draws[1], 1000, 100);
  // An empty list also gives 0, so a caller must check the list before using the index.
  EXPECT_EQ(Tools::GetRandomIndexByWeight({}), 0);
}

TEST(Tools, FingerprintsAndMajorities) {
  EXPECT_EQ(Tools::CreateMD5Hash("abc"), "900150983CD24FB0D6963F7D28E17F72");
  // A character outside ASCII is hashed as a question mark, so different texts can share a hash.
  EXPECT_EQ(Tools::CreateMD5Hash("aЯ"), Tools::CreateMD5Hash("a?"));
  EXPECT_EQ(Tools::FindMaxNumInList({"c", "b", "a", "a", "b"}), "b");
}

TEST(PriceTool, PutsAnotherNumberIntoTheStoresText) {
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale::setDefault(icu::Locale::getGermany(), status);  // What the device speaks must not matter.
  EXPECT_EQ(PriceTool::ReplaceValue("US$ 4.99.", "9.99"), "US$ 9.99.");
  EXPECT_EQ(PriceTool::ReplaceValue("Free", "9.99"), "Free");
  EXPECT_EQ(PriceTool::LocalizedPriceValue(1299.99f, "de"), "1.299,99");
  EXPECT_EQ(PriceTool::LocalizedPriceValue(1299.99f, "fr"), "1299,99");
  EXPECT_EQ(PriceTool::LocalizedPriceValue(1299.99f, "zz"), "1,299.99");
}

TEST(AESUtil, SpeaksThePeersForm) {
  const std::string key = "0123456789abcdef";
  EXPECT_EQ(AESUtil::Encrypt("hello", key), "Z0x+8454yr2c7JwSWCOmOQ==");
  // The leading byte order mark is lost on the way back.
  EXPECT_EQ(AESUtil::Decrypt(AESUtil::Encrypt("\uFEFFслово", key), key), "слово");
  EXPECT_THROW(AESUtil::Encrypt("hello", "short"), std::invalid_argument);
  EXPECT_THROW(AESUtil::Decrypt("AAAA", key), std::invalid_argument);
}

TEST(IdGenerator, IdsKeepRisingWhileTheClockStandsOrGoesBack) {
  Clock::StartStepped(1288834974000 + 1000);
  IdGenerator generator(3, 5);
  int64_t last = generator.NextId();
  EXPECT_EQ(last, 1000LL << 22 | 5 << 17 | 3 << 12);

  Clock::StartStepped(1288834974000);
  // The first id used sequence 0 of millisecond 1000. The next 4095 fill its 12 sequence bits
  // although the clock went back, and the 4096th moves on to millisecond 1001 with sequence 0.
  for (int i = 0; i < 4096; ++i) {
    const int64_t id = generator.NextId();
    ASSERT_GT(id, std::exchange(last, id));
  }
  EXPECT_EQ(last, 1001LL << 22 | 5 << 17 | 3 << 12);
  // Both parts have five bits, so 31 is the largest value.
  EXPECT_THROW(IdGenerator(32, 0), std::invalid_argument);
}
