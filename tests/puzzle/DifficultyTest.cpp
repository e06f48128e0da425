#include "config/GameSettingManager.h"
#include "config/tables/LevelTables.h"
#include "config/tables/TextTables.h"
#include "engine/scene/Input.h"
#include "puzzle/RulesFixture.h"
#include "puzzle/difficulty/LevelComplexManager.h"
#include "puzzle/difficulty/UserAbilityManager.h"
#include "puzzle/difficulty/UserExperienceManager.h"
#include "support/RealTables.h"

using namespace testing;

namespace {

class DifficultyTest : public RulesFixture {
 protected:
  void SetUp() override { Clock::StartStepped(1'800'000'000'000); }
  /// `values` is the object of the difficulty's topic.
  void StartWith(const std::string& values) {
    UseRemoteValues(R"({"LevelComplex": )" + values + "}");
    experience_.Init();
    complex_.Init();
  }
  void StartWithTestLevels(const std::string& values) {
    StartUpWithTestLevels();
    StartWith(values);
  }
  static void TapAfter(std::chrono::seconds pause) {
    Clock::Advance(pause);
    Input::PointerDown({});
    Input::PointerUp({});
  }
  /// Wins the level with this many traces, which is a score of 4 / `attempts` where only those are weighed.
  static void WinIn(int attempts) {
    Enter();
    for (int i = Level().GetWordsCount(); i < attempts; ++i) Trace("QQQ");
    Finish();
  }
  int Dot() const { return complex_.GetData("LastPeriodDotIndex", -1); }

  UserExperienceManager& experience_ = UserExperienceManager::Instance();
  LevelComplexManager& complex_ = LevelComplexManager::Instance();
};

TEST_F(DifficultyTest, TheFlowScoreWeighsTimeHintsAndAttemptsOverAllVisits) {
  StartWithTestLevels(
      R"({"experience_calc": {"time_rate": 1, "hint_rate": 1.1, "play_rate": 0.5, "passed_lv_scale": [0.5, 0.3]}})");
  for (const char* word : {"CART", "CAT", "TAR", "ACT"}) DataCocaword::Edit(word)->coca = 1;
  AnalyticsCapture analytics;
  Enter();
  TapAfter(30s);
  TapAfter(40s);
  Reveal({1, 2, 100});
  for (const char* text : {"TRC", "TR"}) Trace(text);
  Enter();
  TapAfter(22s);
  Finish();

  // 13 of 52 seconds, 3 of 11 cells hinted, and 4 words in 5 attempts.
  EXPECT_FLOAT_EQ(experience_.GetLevelScore(1), 0.25f + 0.8f + 0.4f);
  EXPECT_THAT(analytics.Of("lv1score"), ElementsAre(R"({"v1":1.45})"));
  EXPECT_THAT(experience_.GetHeartFlowScore(1), FieldsAre(0.7f, false));

  Enter();
  for (const std::string& word : Level().GetAllWordStr()) Trace(word);
  Enter();
  Enter();
  Finish();
  EXPECT_FLOAT_EQ(experience_.GetLevelScore(3), 2.6f);
  EXPECT_EQ(experience_.GetLevelScore(2), 0) << "a level won on entry is not measured";
}

TEST_F(DifficultyTest, TheGradeRidesTheWaveAndKeepsItsPlaceWhenTheWaveChanges) {
  StartWithTestLevels(
      R"({"args": {"open_level": 1, "period": 10, "plus_rate": 0.6, "up_amplitude": 1.5, "down_amplitude": 2}})");
  std::vector<int> grades;
  for (int level = 1; level <= 12; ++level) {
    grades.push_back(complex_.GetLevelComplex());
    WinLevels(1);
  }
  EXPECT_THAT(grades, ElementsAre(4, 4, 4, 4, 4, 3, 2, 1, 2, 3, 4, 4)) << "4.5, at the crest, rounds to even";
  ASSERT_EQ(Dot(), 3);

  UseRemoteValues(R"({"LevelComplex": {"args": {"open_level": 1, "period": 10, "plus_rate": 0.605}}})");
  EXPECT_EQ(Dot(), 3);
  UseRemoteValues(R"({"LevelComplex": {"args": {"open_level": 1, "period": 20, "plus_rate": 0.5}}})");
  EXPECT_EQ(Dot(), 6);
}

TEST_F(DifficultyTest, TheWaveWaitsForThePlayersTrend) {
  StartWithTestLevels(R"({"args": {"open_level": 2, "period": 4, "plus_rate": 0.5, "start_pos": -1, "up_amplitude": 1,
                                   "down_amplitude": 1},
                          "experience_calc": {"play_rate": 1, "area_point": 1}})");
  WinIn(4);
  WinIn(4);
  EXPECT_EQ(Dot(), 0);
  WinIn(5);
  EXPECT_EQ(Dot(), 1);
  WinIn(8);
  EXPECT_EQ(Dot(), 1);
  WinIn(4);
  EXPECT_EQ(Dot(), 2);
}

TEST_F(DifficultyTest, TheBaseFollowsTheFlowScoreAndPicksTheGrid) {
  StartUp();
  WinLevels(40);
  StartWith(R"({"args": {"open_level": 41, "period": 1}, "experience_calc": {"play_rate": 1, "passed_lv_scale": [1]},
                "hard_change_rules": {"keephardlevel": 2, "nohint_addhard_array": [0.9], "nohint_subhard_array": [0.5],
                                      "canhint_addhard_array": [1], "canhint_subhard_array": [0]}})");
  std::vector<int> grades;
  for (const int attempts : {0, 0, 0, 0, 0, 99, 99, 99, 99, 99}) {
    // What the postcards bring would make this a player who has hints.
    for (const int item : {ItemId::Coin, ItemId::Magnifier, ItemId::Rocket, ItemId::PaperPlane})
      Bag().ClearItem(item, false);
    WinIn(attempts);
    const int level = Game().CurLevel();
    const auto graded =
        DataCrossdatacomplex::GetCrossData("crossdata_en_complex", level, Record().GetLevelComplex(level));
    ASSERT_TRUE(graded);
    EXPECT_EQ(Record().GetLevelQuestionMD5(level), CrossProblem(graded->grid, {}).GenerateQuestionMD5());
    grades.push_back(Record().GetLevelComplex(level));
  }
  EXPECT_THAT(grades, ElementsAre(3, 4, 4, 5, 5, 5, 4, 4, 3, 3));

  Bag().AddItem(ItemId::Rocket, 1, true);
  WinIn(99);
  WinIn(99);
  EXPECT_EQ(complex_.BasicComplex(), 2) << "other thresholds hold for one who has hints";
  UseRemoteValues(R"({"LevelComplex": {"args": {"open_level": 41, "base_hard": 2}}})");
  EXPECT_EQ(complex_.GetLevelComplex(), 2) << "a lowered base is a ceiling";
}

TEST_F(DifficultyTest, TheAbilityTestAveragesItsLevelsAndNamesABank) {
  StartWithTestLevels("{}");
  UseRemoteValues(
      R"({"LanguageQuestion": {"model": 2, "level_ability_range": {"level_ability_range": {"en": {"01": [-99, 0], "02": [0.1, 99]}}}}})");
  auto& ability = UserAbilityManager::Instance();
  ability.Init();
  AnalyticsCapture analytics;
  const auto& settings = GameSettingManager::Instance();
  const auto [first, last] = settings.GetAbilityTestLevelRange();
  for (int level = 1; level <= last + 1; ++level) {
    Enter();
    ability.DispatchUserAbilityTestHandle(UserAbilityTestHandle::SpeltExtra);
    ability.DispatchUserAbilityTestHandle(UserAbilityTestHandle::SpeltExtra);
    Finish();
  }
  const float perLevel = 2 * settings.GetAbilityTestHandleWeight(UserAbilityTestHandle::SpeltExtra);
  EXPECT_FLOAT_EQ(ability.AverageAbility(), perLevel);
  EXPECT_THAT(analytics.Of("per_level_ability_number"), SizeIs(last - first + 1));
  EXPECT_EQ(analytics.Last("total_level_ability"),
            (Analysis::Params{{"total_ability", perLevel}, {"level_order", "02"}}));
  LoadRealTables("es");
  EXPECT_EQ(ability.LevelCount(), 0);
}

}  // namespace
