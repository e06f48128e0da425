/*
 * Checks that the feature declarations agree with the activity type table and that lookups built
 * on them give the right results. The table, sorted by its order column, is the yardstick for the
 * declared features, the registered managers and the order of hooks. Other cases cover refused
 * registrations, panels, reward texts and condition keys. The tests that read tables or registered
 * managers start the activity player first.
 */
#include "activities/core/ActivityFeature.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "activities/collection/CollectionActivityManager.h"
#include "activities/collectletter/CollectLetterTypeActivity.h"
#include "activities/core/ActivityTypes.h"
#include "activities/core/ActivityViewManager.h"
#include "activities/core/Conditions.h"
#include "activities/core/NewActivityManager.h"
#include "activities/dailygoals/DailyGoalsActivityManager.h"
#include "activities/login/LoginDaysCondition.h"
#include "activities/pass/TravelPassScoreCondition.h"
#include "activities/pass/TravelPassTypeActivity.h"
#include "activities/race/RankConditions.h"
#include "config/tables/ActivityTables.h"
#include "support/ActivityPlayer.h"
#include "support/LogCapture.h"

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;

namespace {

// The type ids sorted by the order column; the stable sort leaves rows of equal order as the table
// lists them.
std::vector<int> TypesInTheirOrder() {
  auto rows = DataActivity_Type_List::GetList();
  std::ranges::stable_sort(rows, {}, &DataActivity_Type_List::order);
  std::vector<int> types;
  for (const auto* row : rows) types.push_back(row->id);
  return types;
}

}  // namespace

TEST(ActivityFeatureTest, EveryTypeRowHasExactlyOneDeclarationAndRegistersInItsOrder) {
  StartActivityPlayer();
  const std::vector<int> types = TypesInTheirOrder();
  ASSERT_FALSE(types.empty());

  // The matcher compares order as well as content, so a missing, extra or misplaced declaration
  // fails here.
  std::vector<int> declared;
  for (const ActivityFeature* feature : ActivityFeature::Scheduled()) declared.push_back(feature->Type);
  EXPECT_THAT(declared, ElementsAreArray(types)) << "one declaration for each row, and none without its row";
  for (const int type : types) {
    EXPECT_EQ(std::ranges::count(declared, type), 1) << "type " << type << " is declared once";
    EXPECT_TRUE(kFeatureTypes.Holds(type)) << "type " << type << " lies in the features' range, apart from the tests'";
  }

  // The types are now asked of the managers themselves, which shows a declaration that creates a
  // manager of another type.
  NewActivityManager::Instance().Init();
  std::vector<int> registered;
  for (const AActivityBase* manager : NewActivityManager::Instance().Managers())
    registered.push_back(manager->GetActivityType());
  EXPECT_THAT(registered, ElementsAreArray(types)) << "each declaration's manager is of its own type";
}

TEST(ActivityFeatureTest, ATypeOutsideTheFeaturesRangeOrTakenTwiceIsRefusedWithALineThatSaysSo) {
  LogCapture logs;
  const auto declare = [](std::string name, int type) {
    return ActivityFeature::Register(ActivityFeature{.Name = std::move(name), .Type = type});
  };
  // The first test type is 900, so this asks for 901, just outside the features' 100-899.
  EXPECT_FALSE(declare("ScratchFeature", kTestTypes.first + 1));
  EXPECT_FALSE(declare("SecondGoals", NewActivityType::TYPE_DAILY_GOALS));
  // The last type of the range still belongs to it, so 899 is accepted.
  EXPECT_TRUE(declare("FreeFeature", kFeatureTypes.last));
  // Exactly two lines are expected, in the order of the calls, so the accepted declaration must
  // log nothing.
  EXPECT_THAT(logs.Errors(), ElementsAre(HasSubstr("takes type 901, but a feature's type lies in 100-899"),
                                         HasSubstr("and SecondGoals both take type 102")));
  // A refusal leaves the registry as it was: 901 finds no feature, and 102 still finds the one
  // that held it before.
  EXPECT_EQ(ActivityFeature::OfType(kTestTypes.first + 1), nullptr);
  EXPECT_EQ(ActivityFeature::OfType(NewActivityType::TYPE_DAILY_GOALS)->Name, "DailyGoals");
}

TEST(ActivityFeatureTest, HooksRunInTheTablesOrderNotByName) {
  StartActivityPlayer();
  std::vector<int> types;
  // Type 0 marks a feature without a schedule, which has no row in the table to compare with.
  for (const ActivityFeature* feature : ActivityFeature::All())
    if (feature->Type != 0) types.push_back(feature->Type);
  EXPECT_THAT(types, ElementsAreArray(TypesInTheirOrder()));
  const auto all = ActivityFeature::All();
  // From the first type 0 on, every feature must have type 0. If there is none, the range is empty
  // and the check passes.
  const auto firstUnscheduled = std::ranges::find(all, 0, &ActivityFeature::Type);
  EXPECT_TRUE(std::all_of(firstUnscheduled, all.end(), [](const auto* feature) { return feature->Type == 0; }))
      << "the features without a schedule come after those with one";
}

TEST(ActivityFeatureTest, TheDeclarationsGivePanelsTextsAndRuleKeys) {
  StartActivityPlayer();
  ActivityViewManager views;
  for (const ActivityFeature* feature : ActivityFeature::Scheduled()) {
    for (const auto* row : DataActivity_List::GetList()) {
      // A feature without a main panel is skipped here; the lookup for such an activity is checked
      // further down.
      if (row->activity_type != feature->Type || !feature->MainPanel) continue;
      EXPECT_EQ(views.GetPanelTypeByActivityId(row->id), feature->MainPanel) << "activity " << row->id;
    }
  }
  EXPECT_EQ(views.GetAutoRewardPanelTranslateId(NewActivityType::TYPE_TRAVEL_PASS),
            (std::pair<std::string, std::string>{"pass_end_title", "pass_end_text"}));

  // Capturing starts only now, so the log check below counts just the lines of the next two
  // lookups, one for activity 5011 and one for type 103.
  LogCapture logs;
  // Collect letters opens its own screen; a type without texts gets the general ones.
  EXPECT_EQ(views.GetPanelTypeByActivityId(NewActivityId::ID_COLLECT_LETTER_1), std::nullopt);
  EXPECT_EQ(views.GetAutoRewardPanelTranslateId(NewActivityType::TYPE_COLLECTION).first, "reward_title");
  EXPECT_THAT(logs.Errors(), testing::ElementsAre(HasSubstr("5011"), HasSubstr("103")));

  // Bars separate the conditions and a colon precedes each value; the results keep the order of
  // the text.
  const auto parsed = ConditionUtil::ParseConditions("loginDays:3|pass_points:40|weekendRank:2");
  // An assertion rather than an expectation, since the lines below index into the list.
  ASSERT_EQ(parsed.conditions.size(), 3u);
  EXPECT_NE(dynamic_cast<const LoginDaysCondition*>(parsed.conditions[0].get()), nullptr);
  EXPECT_NE(dynamic_cast<const TravelPassScoreCondition*>(parsed.conditions[1].get()), nullptr);
  // The cast to a reference throws on a wrong type, so this fails the test as the null checks
  // above do, and it also verifies that the 2 was read as the rank.
  EXPECT_EQ(dynamic_cast<const WeekendRankCondition&>(*parsed.conditions[2]).Rank, 2);
}
