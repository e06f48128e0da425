/*
 * Pins how lengths of time, the first day of the week and short day names come out for each
 * language. Every call is given its locale, so the tests need no preparation. An empty code writes
 * times as English does.
 */
#include "platform/LocaleWays.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

namespace platform {
namespace {

using enum LocaleWays::TimeUnit;

TEST(LocaleWays, EachLanguageWritesALengthOfTimeInItsOwnUnits) {
  // The language chooses the units and also the joining word: 5 days and 3 hours are "5d 3h" in
  // English and "5 d. i 3 h" in Polish.
  const std::vector<LocaleWays::TimePart> daysAndHours{{Day, 5}, {Hour, 3}}, minutes{{Minute, 59}};
  const std::pair<const char*, std::array<std::string, 2>> cases[] = {
      {"en", {"5d 3h", "59m"}},         {"pl", {"5 d. i 3 h", "59 min"}}, {"el", {"5 η 3 ώ", "59 λ"}},
      {"sl", {"5 d in 3 h", "59 min"}}, {"uk", {"5д і 3 год.", "59 хв"}}, {"tr", {"5g 3s", "59d"}},
      {"", {"5d 3h", "59m"}},
  };
  for (const auto& [locale, texts] : cases) {
    SCOPED_TRACE(locale);
    EXPECT_EQ(LocaleWays::Duration(daysAndHours, locale), texts[0]);
    EXPECT_EQ(LocaleWays::Duration(minutes, locale), texts[1]);
  }
  // Without any parts there is still a text to show.
  EXPECT_EQ(LocaleWays::Duration({}, "en"), "0s");
}

TEST(LocaleWays, TheWeekBeginsWhereTheLanguageBeginsItAndItsDaysCanBeToldApart) {
  const std::pair<const char*, DayOfWeek> firsts[] = {{"en", DayOfWeek::Sunday}, {"pl", DayOfWeek::Monday},
                                                      {"el", DayOfWeek::Monday}, {"sl", DayOfWeek::Monday},
                                                      {"uk", DayOfWeek::Monday}, {"pt", DayOfWeek::Sunday}};
  for (const auto& [locale, first] : firsts) EXPECT_EQ(LocaleWays::FirstDayOfWeek(locale), first) << locale;

  // Turkish and Polish share initials between days, so they take the next form up.
  EXPECT_THAT(LocaleWays::WeekdayNames("tr"), testing::ElementsAre("Pa", "Pt", "Sa", "Ça", "Pe", "Cu", "Ct"));
  // Index 0 is Sunday, whichever day the week begins with: Polish weeks begin on Monday, yet
  // Monday is at index 1.
  EXPECT_EQ(LocaleWays::WeekdayNames("pl")[1], "pon");
  // Every language's days can be told apart, one that the library does not know as English's.
  for (const char* locale : {"en", "pl", "el", "sl", "uk", "tr", "cs", "sk", "de", "fr", "hu", "id", "xx"}) {
    const auto names = LocaleWays::WeekdayNames(locale);
    EXPECT_EQ(std::set(names.begin(), names.end()).size(), 7u) << locale;
  }
}

}  // namespace
}  // namespace platform
