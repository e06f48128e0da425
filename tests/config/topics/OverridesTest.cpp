/*
 * Drives configuration values into game table rows and checks both the rows and the outcome
 * announced for them. The fixture seeds rows, hands the override manager to the config manager
 * through PreInit, and collects success and failure events as lines of text. Tests then bring
 * overrides in through the JSON triggers of Init, through served remote values, or by a direct
 * call, and read the rows back. Both managers are singletons, so a value set early in a test still
 * counts in its later steps.
 */
#include <gmock/gmock.h>

#include "config/tables/ActivityTables.h"
#include "config/tables/ItemTables.h"
#include "config/topics/CustomOverrides.h"
#include "config/topics/QvConfigManager.h"
#include "config/topics/QvOverrideConfigManager.h"
#include "core/EventCenter.h"
#include "platform/Prefs.h"
#include "platform/Text.h"
#include "support/LogCapture.h"
#include "support/RealTables.h"
#include "support/RemoteValues.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Overrides : public testing::Test, public Owner {
 protected:
  Overrides() {
    // An install version of 2.0.0, with the currency switch left alone, makes this a new-currency
    // player; the collection level test relies on that.
    Prefs::SetString("app_first_version", "2.0.0");
    AddRows("activity_type_list",
            R"([{"id": 101, "top_level": 8}, {"id": 103, "top_level": 1}, {"id": 701, "top_level": 1}])");
    config.PreInit(&overrides);
    Record(EventKeys::EventOnConfigOverrideSuccess, "wrote");
    Record(EventKeys::EventOnConfigOverrideFailed, "failed");
  }

  void Record(EventKeys key, std::string outcome) {
    // A line reads outcome, table, row ids, as in "wrote activity_details 1,2". The outcome is
    // captured by value because the handler runs after Record has returned.
    EventCenter::AddListener(key, this, [=, this](const EventObj& event) {
      const std::string rows = Text::Join(event.Param2.As<std::vector<std::string>>(), ",");
      writes.push_back(outcome + " " + event.Param1.As<std::string>() + " " + rows);
    });
  }
  static const DataActivity_Type_List& Type(int id) { return *DataActivity_Type_List::Get(id); }

  QvConfigManager& config = QvConfigManager::Instance();
  QvOverrideConfigManager& overrides = QvOverrideConfigManager::Instance();
  std::vector<std::string> writes;
};

// With nothing served, pop_rate_level matches "21", so Init applies that branch at once. Serving
// 30 applies the second branch, where the text "15" becomes the integer 15. The order of 4 stays
// although its trigger no longer holds: leaving a branch does not restore the table.
TEST_F(Overrides, TheTriggerThatHoldsIsAppliedAndNeverUndone) {
  overrides.Init(R"({"config": {"dungeon-8d59mbsjz": {"pop_rate_level": {
    "21": {"activity_type_list": {"all": {"order": 4}}},
    "30": {"activity_type_list": {"103": {"top_level": "15"}}}}}}})",
                 config);
  EXPECT_EQ(Type(701).order, 4);
  EXPECT_EQ(Type(103).top_level, 1);

  UseRemoteValues(R"({"Rate": {"pop_rate_level": 30}})");
  EXPECT_EQ(Type(103).top_level, 15);
  EXPECT_EQ(Type(103).order, 4);
  EXPECT_THAT(writes, ElementsAre("wrote activity_type_list all", "wrote activity_type_list 103"));
}

// Failure is announced per table while writing goes on per field: row 999 is missing and two
// fields of row 101 are bad, yet its order still becomes 2. The empty "area" object announces
// nothing.
TEST_F(Overrides, AFaultFailsTheWriteButNotTheOtherFields) {
  LogCapture log;
  overrides.Init(R"({"config": {"dungeon-8d59mbsjz": {"pop_rate_level": {"21": {
    "nowhere": {"1": {"id": 1}},
    "area": {},
    "activity_type_list": {"999": {"order": 1}, "101": {"colour": 1, "top_level": "soon", "order": 2}}}}}}})",
                 config);
  EXPECT_EQ(Type(101).top_level, 8);
  EXPECT_EQ(Type(101).order, 2);
  EXPECT_THAT(writes, ElementsAre("failed nowhere 1", "failed activity_type_list 999,101"));
  EXPECT_THAT(log.Errors(), testing::SizeIs(1));

  // A row whose value is a plain number instead of an object of fields breaks the document's
  // shape, so Init throws instead of announcing a failure.
  EXPECT_ANY_THROW(overrides.Init(R"({"config": {"t": {"k": {"1": {"area": {"all": 5}}}}}})", config));
}

TEST_F(Overrides, TheFullPassRunsOnceWhenTheSdkAndTheTablesAreReady) {
  // Switching the new currency off lets the collection level reach row 103; with it on, the row
  // would keep its 1.
  config.NewCurrencySwitch.SetLocalValue(0.0);
  overrides.SetQvInitSuccess(true);
  overrides.TryOverride();
  EXPECT_THAT(writes, IsEmpty());

  // Both flags must be set before TryOverride writes anything. Row 101 already holds the wanted 8,
  // so no write is announced for it.
  overrides.SetLoadConfigComplete(true);
  overrides.TryOverride();
  EXPECT_EQ(Type(103).top_level, 10);
  EXPECT_EQ(Type(701).top_level, -1);
  EXPECT_THAT(writes, ElementsAre("wrote activity_type_list 103", "wrote activity_type_list 701"))
      << "101 agrees already";

  // Putting the old value back by hand shows that the second call is skipped: a repeated pass
  // would set 10 again.
  DataActivity_Type_List::Edit(103)->top_level = 1;
  overrides.TryOverride();
  EXPECT_EQ(Type(103).top_level, 1);
}

TEST_F(Overrides, NewCurrencyPlayersKeepTheTablesCollectionLevel) {
  UseRemoteValues(R"({"CollectionOpen": {"level": 33}, "7DaysLogin": {"start": 12}})");
  EXPECT_EQ(Type(103).top_level, 1);
  EXPECT_EQ(Type(101).top_level, 12);
}

// Targets pair with the activity's details by position. The second is 25 × 1.5 = 37.5 and loses
// its fraction, giving 37. The third detail has no base number and is left out of the write.
TEST_F(Overrides, TheWeekendGetsItsHoursAndTargets) {
  AddRows("activity_list", R"([{"id": 2021, "open_week": [6], "details": [1, 2, 3]}])");
  AddRows("activity_details", R"([{"id": 1, "reward_rule": "item:7_1"}, {"id": 2, "reward_rule": "item:7_2"},
                                  {"id": 3, "reward_rule": "item:7_3"}])");
  UseRemoteValues(R"({
    "WeekendEventTime": {"event_time_set": {"open_day": [6, 7], "open_time": ["10-22", "8-20"]}},
    "WeekendEventDiffcult": {"event_each_set_base": {"set_group": [10, 25]},
                             "event_each_set_adjust": {"multiplier": {"mode": "fixed_float", "param": 1.5}}}})");
  EXPECT_THAT(DataActivity_List::Get(2021)->open_week, ElementsAre(6, 7));
  EXPECT_THAT(DataActivity_List::Get(2021)->open_week_time, ElementsAre("10-22", "8-20"));
  EXPECT_EQ(DataActivity_Details::Get(2)->reward_rule, "item:7_37");
  EXPECT_THAT(writes, ElementsAre("wrote activity_list 2021", "wrote activity_details 1,2"));
}

TEST_F(Overrides, TheCollectionGetsItsTargetsAndWeights) {
  AddRows("activity_details", R"([{"id": 1, "reward_rule": "level:4"}, {"id": 2, "reward_rule": "item:7_2"}])");
  AddRows("gift_group", R"([{"id": 1, "activity_group": {"5": ["9", "10101|1,10102|1"], "6": ["10101|1"]}}])");
  AddRows("gift_item", R"([{"id": 10101, "group": ["1|5", "40|1|10", "41|1|10"]}])");
  UseRemoteValues(R"({"CollectionStyle": {
    "collection_num_base": {"collection_item_num": [3, 5]},
    "collection_num_adjust": {"multiplier": {"mode": "fixed_float", "param": 1.5}},
    "collection_gift_quality_base": {"gift_common": {"quality_group": [60, 30, 10]}},
    "collection_gift_quality_adjust": {"gift_common_multiple": {"index": 2, "multiple": {"mode": "fixed_float", "param": 3}}},
    "gift_item_random": {"quality_group_1": {"collection_item": [99, 77]}}}})");
  // Called directly, so the activity and its details come from the arguments rather than from a
  // lookup in the tables.
  CollectionStyleOverride(overrides, config, {.activityId = 5, .detailIds = {1, 2}});

  // A rule that does not start with "item" keeps its text. The second target is 5 × 1.5 = 7.5,
  // which becomes 8 here, unlike the weekend targets, where the fraction is dropped.
  EXPECT_EQ(DataActivity_Details::Get(1)->reward_rule, "level:4");
  EXPECT_EQ(DataActivity_Details::Get(2)->reward_rule, "item:7_8");
  // The adjustment index counts from 1: index 2 triples the second weight, 30 to 90, and the first
  // stays 60. The plain entry "9" and activity 6 are untouched.
  EXPECT_EQ(DataGift_Group::Get(1)->activity_group,
            (ActivityGroups{{5, {"9", "10101|60,10102|90"}}, {6, {"10101|1"}}}));
  // Weights go by position, so the second entry takes 77. The two-part first entry does not take
  // 99, and the third has no weight waiting for it.
  EXPECT_THAT(DataGift_Item::Get(10101)->group, ElementsAre("1|5", "40|1|77", "41|1|10"));
}

}  // namespace
