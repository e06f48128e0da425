#include "platform/Json.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

struct Sample {
  int id = 7;
  std::optional<std::string> name;
  std::map<int, float> weights;
  FIELDS(Sample, id, name, weights)
};

TEST(Json, ARecordConvertsThroughItsFieldList) {
  EXPECT_EQ(JsonText(Sample{1, "a", {{5, 2.0f}}}), R"({"id":1,"name":"a","weights":{"5":2.0}})");

  const auto read = JsonAs<Sample>(*ParseJson(R"({"weights":{"9":0.5},"other":1})"));
  EXPECT_EQ(read->id, 7);
  EXPECT_EQ(read->weights.at(9), 0.5f);
  EXPECT_FALSE(JsonAs<Sample>(*ParseJson(R"({"id":"x"})")));
  EXPECT_FALSE(JsonAs<Sample>(*ParseJson("[]")));
}

TEST(Json, AnIntegerRefusesANumberBeyondItsRange) {
  EXPECT_EQ(JsonAs<int>(Json(2.9)), 2);
  EXPECT_EQ(JsonAs<int64_t>(Json(3e9)), 3'000'000'000);
  EXPECT_EQ(JsonAs<int>(Json(-2147483648.0)), INT_MIN);
  EXPECT_FALSE(JsonAs<int>(Json(3e9)));
  EXPECT_FALSE(JsonAs<uint8_t>(Json(-1.0)));
  EXPECT_FALSE(JsonAs<std::vector<int>>(*ParseJson("[1, 2.1e97]")));
  EXPECT_FALSE(JsonAs<int>(Json(std::nan(""))));
  for (const double number : {1e19, -1e19, 9.3e18}) EXPECT_FALSE(JsonAs<int64_t>(Json(number))) << number;
  for (const double number : {-1.0, 2e19}) EXPECT_FALSE(JsonAs<uint64_t>(Json(number))) << number;
  EXPECT_EQ(JsonAs<uint64_t>(Json(1e19)), 10'000'000'000'000'000'000u);
}

TEST(Json, RefusesBrokenAndBottomlessText) {
  EXPECT_FALSE(ParseJson("{"));
  EXPECT_FALSE(ParseJson(std::string(100000, '[') + std::string(100000, ']')));
  EXPECT_TRUE(ParseJson('"' + std::string(1000, '[') + '"'));
}

}  // namespace
