/*
 * Checks the conversion between records, JSON values and text, and the bounds within which text is
 * parsed. A record's field list drives both directions. ParseJson takes a whole document under
 * wide limits, while ParseReply applies the tighter ones of JsonLimits and logs one error with the
 * reply's name and the reason. Text or values that do not fit give an empty result instead of an
 * exception.
 */
#include "platform/Json.h"

#include <gmock/gmock.h>

#include "platform/Text.h"
#include "support/LogCapture.h"

using namespace platform;
using namespace testing;

namespace {

struct Sample {
  // Not zero, so that a field missing from the text can be seen to keep its default.
  int id = 7;
  std::optional<std::string> name;
  std::map<int, float> weights;
  FIELDS(Sample, id, name, weights)
};

TEST(Json, ARecordConvertsThroughItsFieldList) {
  EXPECT_EQ(JsonText(Sample{1, "a", {{5, 2.0f}}}), R"({"id":1,"name":"a","weights":{"5":2.0}})");

  // Unknown fields are passed over and missing ones keep their defaults, but a field of the wrong
  // type, as below, refuses the whole record. JSON keys are strings, so "9" is turned back into
  // the map's int.
  const auto read = JsonAs<Sample>(*ParseJson(R"({"weights":{"9":0.5},"other":1})"));
  EXPECT_EQ(read->id, 7);
  EXPECT_EQ(read->weights.at(9), 0.5f);
  EXPECT_FALSE(JsonAs<Sample>(*ParseJson(R"({"id":"x"})")));
  EXPECT_FALSE(JsonAs<Sample>(*ParseJson("[]")));
}

TEST(Json, AnIntegerRefusesANumberBeyondItsRange) {
  // A fraction is no reason to refuse: it is cut off towards zero.
  EXPECT_EQ(JsonAs<int>(Json(2.9)), 2);
  EXPECT_EQ(JsonAs<int64_t>(Json(3e9)), 3'000'000'000);
  EXPECT_EQ(JsonAs<int>(Json(-2147483648.0)), INT_MIN);
  EXPECT_FALSE(JsonAs<int>(Json(3e9)));
  EXPECT_FALSE(JsonAs<uint8_t>(Json(-1.0)));
  EXPECT_FALSE(JsonAs<std::vector<int>>(*ParseJson("[1, 2.1e97]")));
  EXPECT_FALSE(JsonAs<int>(Json(std::nan(""))));
  // 9.3e18 lies just above the largest int64_t, about 9.22e18. Casting such a double is undefined
  // behaviour, so the range has to be checked before the cast.
  for (const double number : {1e19, -1e19, 9.3e18}) EXPECT_FALSE(JsonAs<int64_t>(Json(number))) << number;
  for (const double number : {-1.0, 2e19}) EXPECT_FALSE(JsonAs<uint64_t>(Json(number))) << number;
  EXPECT_EQ(JsonAs<uint64_t>(Json(1e19)), 10'000'000'000'000'000'000u);
}

TEST(Json, RefusesBrokenAndBottomlessText) {
  EXPECT_FALSE(ParseJson("{"));
  // Depth has to be limited, or text like this could exhaust the stack. Brackets within a string,
  // as in the next line, are no nesting.
  EXPECT_FALSE(ParseJson(std::string(100000, '[') + std::string(100000, ']')));
  EXPECT_TRUE(ParseJson('"' + std::string(1000, '[') + '"'));
}

/// `count` members "k0" to "k{count-1}" with their numbers, then `tail`.
std::string Members(int count, std::string_view tail = "") {
  // The tail goes in as it stands and must bring its own comma. Members(2) gives {"k0":0,"k1":1}.
  std::string text = "{";
  for (int i = 0; i < count; ++i) text += fmt::format("{}\"k{}\":{}", i ? "," : "", i, i);
  return text + std::string(tail) + "}";
}

TEST(Json, AnObjectKeepsItsOrderAndARepeatedKeyTakesTheLaterValueInItsPlace) {
  // Small objects are searched member by member and large ones through an index: both must agree.
  for (const int count : {3, 16, 17, 50'000}) {
    // The repeated keys change values but not the count: with 3 members the object still has 3, k0
    // stays in front, and the last value is still 2.
    const auto json = ParseJson(Members(count, R"(,"k0":"again","k1":{"k1":[{"x":1,"x":2}]})"));
    ASSERT_TRUE(json) << count;
    ASSERT_EQ(json->size(), count) << count;
    EXPECT_EQ(json->begin().key(), "k0");
    EXPECT_EQ(json->front(), "again");
    EXPECT_EQ((*json)["k1"]["k1"][0]["x"], 2);
    EXPECT_EQ(json->back(), count - 1);
    EXPECT_EQ(json->find("k2") == json->end() ? -1 : (*json)["k2"].get<int>(), count > 2 ? 2 : -1);
  }
  EXPECT_EQ(JsonText(*ParseJson(R"({"b":1,"a":[true,null,1.5,"x"],"b":2})")), R"({"b":2,"a":[true,null,1.5,"x"]})");
}

TEST(Json, AReplyIsHeldWithinItsBoundsAndARefusalSaysWhyOnce) {
  const std::string deep =
      std::string(JsonLimits::kReplyDepth + 1, '[') + std::string(JsonLimits::kReplyDepth + 1, ']');
  // As many zeros as values are allowed is one too many, because the list itself counts as a
  // value.
  const std::string many = "[" + Text::Join(std::vector<int>(JsonLimits::kReplyValues, 0), ",") + "]";
  const struct {
    std::string text, why;
  } refused[] = {
      {"{\"a\":", "not JSON"},
      {deep, fmt::format("nests deeper than {}", JsonLimits::kReplyDepth)},
      {many, fmt::format("more than {} values", JsonLimits::kReplyValues)},
      {Members(JsonLimits::kReplyMembers + 1), fmt::format("more than {} members", JsonLimits::kReplyMembers)},
  };
  for (const auto& [text, why] : refused) {
    LogCapture log;
    EXPECT_FALSE(ParseReply(text, "The test's reply")) << why;
    EXPECT_THAT(log.Errors(), ElementsAre(AllOf(HasSubstr("The test's reply is refused"), HasSubstr(why))));
    // Beyond a reply's bounds, the same text is still a document.
    if (text != refused[0].text) EXPECT_TRUE(ParseJson(text)) << why;
  }
  EXPECT_TRUE(ParseReply(Members(JsonLimits::kReplyMembers), "The test's reply"));
  EXPECT_TRUE(ParseReply(std::string(JsonLimits::kReplyDepth, '[') + std::string(JsonLimits::kReplyDepth, ']'), ""));
  // Past the stack's depth, even a document is refused.
  EXPECT_FALSE(ParseJson(std::string(200, '[') + std::string(200, ']')));
}

TEST(Json, AParseEndsWhenItIsNoLongerWanted) {
  // The parser asks this callback only in the course of a longer parse: 10,000 members are enough
  // for the question to come up, 10 are not.
  const JsonLimits cancelled{.cancelled = [] { return true; }};
  const JsonLimits wanted{.cancelled = [] { return false; }};
  std::string why;
  EXPECT_FALSE(ParseJson(Members(10'000), cancelled, &why));
  EXPECT_THAT(why, HasSubstr("closing"));
  EXPECT_TRUE(ParseJson(Members(10'000), wanted));
  // A small document is done before anyone asks.
  EXPECT_TRUE(ParseJson(Members(10), cancelled));
}

}  // namespace
