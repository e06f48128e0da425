/*
 * Checks which plural category a number takes in each language, and the blocks that choose a text
 * by it. Choose keeps one branch of each block and leaves plain placeholders for a later
 * formatting step. Problem, CountedArguments and MissingCategory judge a text without any
 * arguments.
 */
#include "platform/Plurals.h"

#include <gmock/gmock.h>

#include <vector>

using namespace testing;
namespace Plurals = platform::Plurals;

namespace {

TEST(Plurals, EachLanguageCountsByItsOwnRules) {
  // The last digit alone does not decide: in Russian 21 is "one" but 12 is "many", and in
  // Slovenian 102 is "two".
  const struct {
    std::string_view locale;
    double number;
    std::string_view category;
  } kCases[] = {
      {"en", 1, "one"},     {"en", 0, "other"},   {"fr", 0, "one"},   {"ru", 21, "one"}, {"ru", 3, "few"},
      {"ru", 12, "many"},   {"ru", 1.5, "other"}, {"uk", 24, "few"},  {"pl", 22, "few"}, {"pl", 13, "many"},
      {"cs", 4, "few"},     {"cs", 5, "other"},   {"sl", 102, "two"}, {"sl", 4, "few"},  {"ro", 0, "few"},
      {"ro", 120, "other"}, {"in", 1, "other"},
  };
  for (const auto& [locale, number, category] : kCases) {
    EXPECT_EQ(Plurals::CategoryOf(locale, number), category) << locale << " " << number;
  }
}

TEST(Plurals, ABlockKeepsTheBranchOfItsArgumentsNumber) {
  const std::string text = "{0} in {1,plural,one{# day} two{two days} other{# days}}, {0,plural,one{once} other{#x}}";
  const auto choose = [&](std::vector<std::string> arguments, std::string_view locale) {
    return Plurals::Choose(text, arguments, locale);
  };
  // A # becomes the placeholder of the block's argument, {1} here, and not its number, so the
  // argument is later written just as it was given.
  EXPECT_EQ(choose({"1", "1"}, "en"), "{0} in {1} day, once");
  EXPECT_EQ(choose({"1,200", "2"}, "sl"), "{0} in two days, {0}x");
  // Argument 1 is absent, so its block falls back to "other".
  EXPECT_EQ(choose({"3"}, "en"), "{0} in {1} days, {0}x");
  // Digits inside a tag are passed over, and the space in "1 500" only groups them.
  EXPECT_EQ(Plurals::NumberIn("<color=#2B86E8>1 500</color> coins"), 1500);
  EXPECT_EQ(Plurals::NumberIn("+2.5"), 2.5);
  EXPECT_EQ(Plurals::NumberIn("none"), std::nullopt);
  EXPECT_EQ(Plurals::Choose("no blocks {0}", {}, "ru"), "no blocks {0}");
}

TEST(Plurals, AMalformedBlockIsAProblem) {
  EXPECT_EQ(Plurals::Problem("{0,plural,one{a} other{b}} and {1}"), std::nullopt);
  // The arguments that blocks count by come back as digits in one string, here 0 and 2.
  EXPECT_EQ(Plurals::CountedArguments("{0,plural,one{a} other{b}} {2,plural,other{c}}"), "02");
  EXPECT_THAT(Plurals::Problem("{0,plural,one{a}}"), Optional(HasSubstr("other")));
  EXPECT_THAT(Plurals::Problem("{0,plural,single{a} other{b}}"), Optional(HasSubstr("single")));
  EXPECT_THAT(Plurals::Problem("{0,plural,other{b}"), Optional(HasSubstr("unclosed")));
  // Each category that whole numbers take in the language: Czech's "many" is for fractions alone.
  const std::string_view russian = "{0,plural,one{# слово} many{# слов} other{# слова}}";
  // Without "few", a number such as 3 would have no branch of its own in Russian.
  EXPECT_EQ(Plurals::MissingCategory(russian, "ru"), "few");
  EXPECT_EQ(Plurals::MissingCategory("{0,plural,one{# slovo} few{# slova} other{# slov}}", "cs"), std::nullopt);
  EXPECT_EQ(Plurals::MissingCategory("{0,plural,other{# kata}}", "in"), std::nullopt);
}

}  // namespace
