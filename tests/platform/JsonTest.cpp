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

TEST(Json, RefusesBrokenAndBottomlessText) {
  EXPECT_FALSE(ParseJson("{"));
  EXPECT_FALSE(ParseJson(std::string(100000, '[') + std::string(100000, ']')));
  EXPECT_TRUE(ParseJson('"' + std::string(1000, '[') + '"'));
}

}  // namespace
