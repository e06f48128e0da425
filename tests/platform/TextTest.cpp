/*
 * Pins how values become text and text becomes values: placeholders, numbers, money and dates by
 * locale, parsing, rounding, splitting, and lengths in UTF-16 units.
 */
#include "platform/Text.h"

#include <gmock/gmock.h>

#include "platform/DateTime.h"

using namespace platform;
using testing::ElementsAre;

TEST(Text, FillsPlaceholders) {
  // A value filled in is not searched again, so the argument "{0}" stays as it is. Doubled braces
  // become single ones, and a placeholder without an argument is left alone.
  EXPECT_EQ(Text::Format("{1} {0} {{{1}}} {2} {x} {", true, "{0}"), "{0} True {{0}} {2} {x} {");
  EXPECT_EQ(Text::Format("{0:D2}:{0:000} {1:F1} {2:N0} {1:C}", 7, 2.25, -1234567), "07:007 2.3 -1,234,567 $2.25");
}

TEST(Text, WritesTheShortestNumber) {
  EXPECT_EQ(Text::Join(std::vector{0.1f, 3.f, 1e-4f, 1e-5f, 1e7f}, " "), "0.1 3 0.0001 1E-05 1E+07");
  // Doubles turn to an exponent at 1E+15, floats above at 1E+07, and negative zero loses its sign.
  EXPECT_EQ(Text::Join(std::vector{1e14, 1e15, -0.0}, " "), "100000000000000 1E+15 0");
  EXPECT_EQ(Text::Currency(1.99, "EUR", "de_DE"), "1,99\u00a0€");
  // Indonesian as Android names it.
  EXPECT_EQ(Text::Currency(0.99, "USD", "in"), "US$0,99");
}

TEST(Text, WritesADayInTheLocalesWords) {
  // The last day of a year too, which a day's clock read in a zone west of GMT would move back to the 30th.
  EXPECT_EQ(Text::Date(DateTime(2027, 1, 4), "en"), "Jan 4, 2027");
  EXPECT_EQ(Text::Date(DateTime(2026, 12, 31, 23, 59), "en"), "Dec 31, 2026");
  EXPECT_THAT(Text::Date(DateTime(2027, 1, 4), "ru"), testing::StartsWith("4 янв. 2027"));
  EXPECT_EQ(Text::Date(DateTime(2027, 1, 4), "de"), "4. Jan. 2027");
}

TEST(Text, ReadsWholeNumbersOnly) {
  EXPECT_EQ(Text::ParseInt(" +12\n"), 12);
  EXPECT_EQ(Text::ParseDouble("-1.5E2"), -150);
  // The last of these is one more than the largest int.
  for (const char* text : {"", "12a", "1.0", "+-1", "2147483648"}) EXPECT_FALSE(Text::ParseInt(text)) << text;
}

TEST(Text, RoundsHalvesBothWays) {
  // Halves go to the even neighbour, and a number beyond the range is clamped.
  EXPECT_EQ(Text::RoundToInt(2.5), 2);
  EXPECT_EQ(Text::RoundToInt(3.5), 4);
  EXPECT_EQ(Text::RoundToInt(1e20), INT32_MAX);
  EXPECT_EQ(Text::RoundHalfAway(-2.5), -3);
}

TEST(Text, SplitsAndTrims) {
  // A separator at the end yields a last empty piece, unless empty ones are skipped.
  EXPECT_THAT(Text::Split("a,,b,", ','), ElementsAre("a", "", "b", ""));
  EXPECT_THAT(Text::Split("a--b--", "--", Text::Empty::Skip), ElementsAre("a", "b"));
  EXPECT_EQ(Text::Trim(" \t "), "");
}

TEST(Text, CountsInUtf16Units) {
  // The emoji takes two units and each letter one, which makes 4.
  EXPECT_EQ(Text::Utf16Length("Ёж😀"), 4);
  EXPECT_EQ(Text::Utf16Substring("Ёж😀", 1, 2), "ж");
  EXPECT_EQ(Text::ToUpper("straße ёж"), "STRAßE ЁЖ");
  EXPECT_THAT(Text::Characters("é\xff"), ElementsAre("é", "\ufffd"));
}
