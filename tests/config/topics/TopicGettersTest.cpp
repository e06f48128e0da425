/*
 * Checks the getters that turn served JSON and packed text into typed game rules. A test serves
 * values, calls getters and compares the results, often with the errors gathered in the fixture's
 * log. Formula values go through the mode serializer, which the first two tests call on its own.
 * The cases dwell on input that is missing, malformed or out of range, where a getter falls back
 * on a default, the settings or the tables, or gives an empty result.
 */
#include <gmock/gmock.h>

#include <set>

#include "config/topics/QvConfigManager.h"
#include "config/topics/QvModeSerializer.h"
#include "platform/Json.h"
#include "platform/Prefs.h"
#include "save/DPlayData.h"
#include "save/DUser.h"
#include "support/LogCapture.h"
#include "support/RealTables.h"
#include "support/RemoteValues.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Key;
using testing::Optional;
using testing::Pair;
using testing::SizeIs;

namespace {

class TopicGetters : public testing::Test {
 protected:
  QvConfigManager& config = QvConfigManager::Instance();
  LogCapture log;
};

// T is the type the caller asks for, and the result is empty when the mode cannot supply it.
// Leaving the argument out differs from passing 0: a formula then has no t to work with.
template <class T>
std::optional<T> Evaluate(std::string_view json, std::optional<float> argument = std::nullopt) {
  return QvModeSerializer::Serialize<T>(Json::parse(json), argument);
}

// The formula gives 2 × 4 + 3 = 11. A wrong type, a missing parameter, a missing argument or a
// short list gives an empty result without logging. Only an unknown or absent mode is logged, and
// mode names are case-sensitive.
TEST_F(TopicGetters, AModeYieldsOnlyItsOwnType) {
  EXPECT_EQ(Evaluate<int>(R"({"mode": "fixed", "param": 7})"), 7);
  EXPECT_EQ(Evaluate<std::string>(R"({"mode": "fixed_string", "param": "x"})"), "x");
  EXPECT_EQ(Evaluate<std::vector<int>>(R"({"mode": "sequence", "param": [1, 2]})"), (std::vector{1, 2}));
  EXPECT_EQ(Evaluate<float>(R"({"mode": "a*t+b", "param": [2, 3]})", 4), 11);
  EXPECT_FALSE(Evaluate<float>(R"({"mode": "fixed", "param": 7})"));
  EXPECT_FALSE(Evaluate<int>(R"({"mode": "fixed", "param": "x"})"));
  EXPECT_FALSE(Evaluate<int>(R"({"mode": "fixed"})"));
  EXPECT_FALSE(Evaluate<float>(R"({"mode": "a*t+b", "param": [2, 3]})"));
  EXPECT_FALSE(Evaluate<float>(R"({"mode": "a*t+b", "param": [2]})", 4));
  EXPECT_THAT(log.Errors(), IsEmpty());

  EXPECT_FALSE(Evaluate<int>(R"({"mode": "Fixed", "param": 7})"));
  EXPECT_FALSE(Evaluate<int>(R"({"param": 7})"));
  EXPECT_THAT(log.Errors(), ElementsAre("Fixed 未找到对应的解析类", HasSubstr("names no mode")));
}

// With n = 1 the bounds are 1 × 1 + 0.5 = 1.5 and 1 × 1 + 2.5 = 3.5, rounded to 2 and 4. Two
// hundred draws make it practically certain that all three whole numbers turn up.
TEST_F(TopicGetters, TheRandomModeDrawsBetweenItsRoundedBoundsInclusive) {
  std::set<float> drawn;
  for (int i = 0; i < 200; ++i)
    drawn.insert(*Evaluate<float>(R"({"mode": "random:a*n+b", "param": [[1], [0.5, 2.5]]})", 1));
  EXPECT_THAT(drawn, ElementsAre(2, 3, 4));
}

// The ten getters below meet ten faults and log ten errors. Some faults lie in the meaning, not
// the form: 31 February is no date, and "1" and "01" are the same scene number, which empties the
// whole order instead of letting one entry win.
TEST_F(TopicGetters, AValueOfTheWrongFormIsLoggedAndReadsAsItsFallBack) {
  UseRemoteValues(R"({
    "Waterfall": {"reward_waterfall_updown_request": "4", "supplement": {"session_calc": [[1]]}},
    "PrizeWheel": {"wheelaward": {"maxCount": "many"}},
    "LocalNotify": {"static_time": {"times": ["8:x"]}},
    "DailyPuzzleV2": {"daily_puzzle_start_date": "20230231|1", "daily_puzzle_item_colletcion": "1||2"},
    "GameStuckPlayerProtect": {"rules": {"daily_auto_hint": [7]}},
    "Story": {"scene_config": {"scene_order": {"1": 1, "01": 2}}, "reward": {"default": "coins"}},
    "AirShip": {"airship_daily_set": {"process_level": [1]}}})");
  EXPECT_EQ(config.GetTopicWaterfallRewardPoolCount(), 5);
  EXPECT_THAT(config.GetTopicWaterfallSupplementSessionConfig(), IsEmpty());
  EXPECT_EQ(config.GetPrizeWheelMaxCount(), 6);
  EXPECT_THAT(config.GetLocalNotifyTimeArr(), IsEmpty());
  EXPECT_EQ(config.DailyV2StartDate(), DateTime(2022, 9, 1));
  EXPECT_THAT(config.DailyPuzzleV2ItemCollectProgress(), ElementsAre(20, 40, 80, 160));
  EXPECT_FALSE(config.GetGameStuckPlayerProtectTrigger(1, 1));
  EXPECT_THAT(config.GetDecorationSceneOrder(), IsEmpty());
  EXPECT_THAT(config.GetSceneRewards(1), IsEmpty());
  EXPECT_EQ(config.InfinityAirShipPrepareLevels(), 5);
  EXPECT_THAT(log.Errors(), SizeIs(10));
}

// Clock times become seconds of the day: 8:30 is 8 × 3600 + 30 × 60 = 30600.
TEST_F(TopicGetters, TextsAndListsAreParsed) {
  UseRemoteValues(R"({
    "Waterfall": {"inters_waterfall_updown_request": "4|2", "supplement": {"waterfall_level_calc": [[1, 2], [3, 4]]}},
    "LocalNotify": {"static_time": {"times": ["8:30", "20:00:15", ""]}},
    "DailyPuzzleV2": {"daily_puzzle_start_date": "20230131|1", "daily_puzzle_unlock_type": "2|50"},
    "CollectLetter": {"letter": {"letters": ["en_OLD", "a_b_c", "de", "en_STAR"]}},
    "ColorByWordTest": {"level_reward_number": "10,10"},
    "Story": {"scene_config": {"scene_order": {"1": 1, "2": "3"}},
              "reward": {"special": {"2": "1|50"}, "default": "1|10;5|1"}}})");
  EXPECT_EQ(config.GetTopicWaterfallIntersPoolCount(), 4);
  EXPECT_EQ(config.GetTopicWaterfallIntersPoolCheck(), 2);
  EXPECT_THAT(config.GetTopicWaterfallSupplementLevelConfig(), ElementsAre(1, 2, 3, 4));
  EXPECT_THAT(config.GetLocalNotifyTimeArr(), ElementsAre(30600, 72015, 0));
  // One month after 31 January is held to the last day of February.
  EXPECT_EQ(config.DailyV2EndDate(), DateTime(2023, 2, 28));
  EXPECT_EQ(config.DailyV2UnlockMode(), UnlockLevelMode::Coin);
  // Only entries with exactly two parts count, and the later "en" replaces the earlier one.
  EXPECT_THAT(config.GetCollectLetterConfig(), ElementsAre(Pair("en", "STAR")));
  EXPECT_THAT(config.GetColorLevelRewardNum(), ElementsAre(10, 10));
  EXPECT_THAT(config.GetDecorationSceneOrder(), ElementsAre(Pair(1, 1), Pair(2, 3)));
  EXPECT_THAT(config.GetSceneRewards(2), ElementsAre(RewardItem{1, 50}));
  // Scene 2 has a special reward of its own; scene 3 has none and takes the default list.
  EXPECT_THAT(config.GetSceneRewards(3), ElementsAre(RewardItem{1, 10}, RewardItem{5, 1}));
}

// One bad part, here a country list that is a number, disables the whole adjustment, so even a
// sound product list leaves the id unchanged.
TEST_F(TopicGetters, ProductsDifferByCountryOnceTheWholeDocumentIsSound) {
  DUser::GMCountryCode = "US";
  UseRemoteValues(R"({"Shop": {"price_adjust_switch": true, "price_adjust_by_country": {
    "shop_id": [{"a": [{"g1": "a1", "others": "a9"}]}], "country_list": 5}}})");
  EXPECT_EQ(config.GetRealShopIdByCountry("a"), "a");
  EXPECT_THAT(log.Errors(), SizeIs(1));

  UseRemoteValues(R"({"Shop": {"price_adjust_by_country": {
    "shop_id": [{"a": [{"g1": "a1"}, {"g2": "a1", "others": "a9"}]}],
    "country_list": [{"others": ["US"], "g1": ["US"]}, {"g3": ["US", "DE"]}]}}})");
  // US is listed under g1 and gets its product. DE belongs only to g3, for which no product is
  // given, so the id stays. FR is in no group and takes the one for "others".
  for (const auto& [country, product] : {std::pair{"US", "a1"}, {"DE", "a"}, {"FR", "a9"}, {"", "a"}}) {
    DUser::GMCountryCode = country;
    EXPECT_EQ(config.GetRealShopIdByCountry("a"), product) << country;
  }
  // The id itself comes first, and "a1" appears once although two groups name it.
  EXPECT_THAT(config.GetShopIdsInAllCountry("a"), ElementsAre("a", "a1", "a9"));
  EXPECT_THAT(config.GetShopIdsInAllCountry("b"), ElementsAre("b"));
}

// A price is a pair: the first number decides the flag, true for 1 and false for 3, and the second
// is the amount. The single-element entry is too short, so that hint keeps its default of 120.
TEST_F(TopicGetters, HintPricesAndGrantsGoByTheHintsName) {
  UseRemoteValues(R"({"NewCurrency": {"item_price": {"rocket": [3, 200], "magnifie": [1, 90], "paper_airplane": [1]},
                                      "first_coin": {"item": {"rocket": 2, "": 9}}}})");
  EXPECT_THAT(config.GetHintCost(HINT_BTN_TYPE::HINT_3), testing::FieldsAre(200, false));
  EXPECT_THAT(config.GetHintCost(HINT_BTN_TYPE::HINT_1), testing::FieldsAre(90, true));
  EXPECT_THAT(config.GetHintCost(HINT_BTN_TYPE::HINT_4), testing::FieldsAre(120, true));
  EXPECT_EQ(config.GetFreeHintNum(HINT_BTN_TYPE::HINT_3), 2);
  EXPECT_EQ(config.GetFreeHintNum(HINT_BTN_TYPE::HINT_2), 0);
}

TEST_F(TopicGetters, AnOlderInstallHasNeitherTheNewCurrencyNorDynamicDifficulty) {
  Prefs::SetString("app_first_version", "1.9.3");
  EXPECT_FALSE(config.NewCurrencyUser());
  EXPECT_FALSE(config.ComplexOpen());
}

// Difficulty opens when the player's top level reaches open_level: at top level 1, a setting of 2
// keeps it shut and 1 opens it.
TEST_F(TopicGetters, DifficultyOpensAtItsLevelAndClampsTheBase) {
  LoadRealTables();
  DPlayData::Instance().Init();
  EXPECT_FALSE(config.LevelComplexOpen());
  UseRemoteValues(
      R"({"LevelComplex": {"args": {"open_level": 2}, "hard_change_rules": {"canhint_addhard_array": [5, 8, 12]}}})");
  ASSERT_EQ(DPlayData::Instance().TopLevel(), 1);
  EXPECT_FALSE(config.LevelComplexOpen());
  UseRemoteValues(R"({"LevelComplex": {"args": {"open_level": 1}}})");
  EXPECT_TRUE(config.LevelComplexOpen());
  // The base counts from 1 and is held within the array: -2 takes the first score, 2 the second
  // and 7 the last.
  for (const auto& [base, score] : {std::pair{-2, 5}, {2, 8}, {7, 12}})
    EXPECT_EQ(config.GetAddBaseComplexScore1(base), score);
  // No array was served for this second score, so it is 0.
  EXPECT_EQ(config.GetAddBaseComplexScore2(2), 0);
}

// Entries are tried in order, and one counts only if its range holds the level and it has a rule
// for that time. Level 10, time 2 fits two entries and takes the first. Level 5, time 1 passes
// over the second entry, which lacks that time, and uses the third. The entry without a range
// matches nothing, and absent limits read as 0.
TEST_F(TopicGetters, TheStuckRuleComesFromTheFirstEntryThatHasOne) {
  UseRemoteValues(R"({"GameStuckPlayerProtect": {"rules": {"daily_auto_hint": [
    {"rules": [{"times": 1}]},
    {"level_range": [1, 10], "rules": [{"times": 2, "coins_max": 50}]},
    {"level_range": [5, 20], "rules": [{"times": 2}, {"times": 1, "hints_max": 1, "wrong_continuity": 4}]}]}}})");
  EXPECT_EQ(config.GetGameStuckPlayerProtectTrigger(10, 2), (GameStuckPlayerProtectTrigger{2, 50, 0, 0}));
  EXPECT_EQ(config.GetGameStuckPlayerProtectTrigger(5, 1), (GameStuckPlayerProtectTrigger{1, 0, 1, 4}));
  EXPECT_FALSE(config.GetGameStuckPlayerProtectTrigger(4, 1));
  EXPECT_FALSE(config.GetGameStuckPlayerProtectTrigger(21, 2));
}

// Without a served model there is no variant, and model 1 gives "00". Model 2 looks up the
// player's ability in the ranges of the language in use, so the "de" range is ignored. An ability
// that fits "02" also fits the wider "01"; "02" is listed first and is the answer.
TEST_F(TopicGetters, TheLevelVariantFollowsTheModel) {
  LoadRealTables();
  EXPECT_FALSE(config.GetTestLanguageIndex(500));
  UseRemoteValues(R"({"LanguageQuestion": {"model": 1}})");
  EXPECT_EQ(config.GetTestLanguageIndex(500), "00");
  UseRemoteValues(R"({"LanguageQuestion": {"model": 2, "level_ability_range": {"level_ability_range": {
    "de": {"09": [0, 9]}, "en": {"03": [1, 9], "02": [0, 50], "01": [0, 100]}}}}})");
  EXPECT_EQ(config.GetTestLanguageIndex(500), "02");
}

TEST_F(TopicGetters, ButterfliesFallBackOnTheSettingsAndTheTable) {
  LoadRealTables();
  AddRows("butterfly", R"([{"id": 901, "quality": 1, "time": 77}, {"id": 902, "quality": 2, "time": 88}])");
  UseRemoteValues(
      R"({"ButterFlyConfig": {"level_time_prediction": {"mode": "fixed", "param": 3}, "butterfly_show_base": {
    "butterfly_gift_time": {"common": 5, "rare": {"mode": "a*t+b", "param": [1.5, 0.2]}},
    "time_for_1_hardcurrency": {"mode": "fixed_float", "param": 0.5}}}})");
  // The rare formula takes the predicted level time as t: 1.5 × 3 + 0.2 = 4.7, which becomes 5
  // minutes, or 300 seconds.
  EXPECT_EQ(config.GetButterFlyGiftTime(902), 300);
  // The plain 5 for common is not a mode object, so the table's 77 is used as it is, without
  // conversion from minutes.
  EXPECT_EQ(config.GetButterFlyGiftTime(901), 77);
  // Half a minute is raised to a whole one rather than dropped to 0.
  EXPECT_EQ(config.GetButterFlyGiftTimeExchange(), 60);
  EXPECT_GT(config.GetButterFlyOpenLevel(), 0);
  EXPECT_THAT(config.GetButterFlyShowType(), testing::Not(IsEmpty()));
  EXPECT_EQ(config.GetButterFlyGiftTime(903), 0);
  // A missing row is the only thing logged; falling back on the table or the settings is quiet.
  EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("903")));
}

TEST_F(TopicGetters, RaceRulesClampTheirIndexes) {
  UseRemoteValues(R"({"DailyRank": {
    "match_config": {"match": {"3": {"goaltype": "words", "goalnum": [10, 20, 30], "timelimit": [60]}},
                     "reward": {"base": {"1": 100, "5": 1}, "multiple_ranks": {"1": 1.5}, "multiple_stages": {"a": 2, "b": 0.5}}},
    "auto_adjust": {"auto_adjust": [[3, 2, 1]]}, "opponent": {"round": [[1], [2, 2]]}},
    "WeekendRank": {"reward": {"reward": {"1": ["1|500", "5|2|30"]}}}})");
  EXPECT_EQ(config.GetDailyRankRounds(3), 3);
  // Index 5 is past the end, so the goal is the last of three, 30, and the single time limit
  // serves all rounds.
  EXPECT_EQ(config.GetDailyRankMatchRule(3, 5), (DailyRankMatchRule{"words", 30, 60}));
  EXPECT_FALSE(config.GetDailyRankMatchRule(4, 0));
  // The amount is base × rank × stage: 100 × 1.5 × 0.5 = 75. Item 5 comes to 1 × 1.5 × 0.5 = 0.75,
  // less than one piece, and is left out.
  EXPECT_THAT(config.GetDailyRankReward(0, 1), ElementsAre(RewardItem{1, 75, 0}));
  // Stage 7 is clamped to the factor 2, giving 100 × 1.5 × 2 = 300 and 1 × 1.5 × 2 = 3.
  EXPECT_THAT(config.GetDailyRankReward(7, 1), ElementsAre(RewardItem{1, 300, 0}, RewardItem{5, 3, 0}));
  EXPECT_THAT(config.GetDailyRankReward(0, 2), IsEmpty());
  // Ranks count from 1, so rank 2 reads the second number. Rank 0 reads 1 and is not moved up to
  // the first number, 3.
  for (const auto& [rank, scale] : {std::pair{2, 2}, {0, 1}, {9, 1}})
    EXPECT_EQ(config.GetDailyRobotLevelAdjustScale(4, rank), scale);
  EXPECT_THAT(config.GetDailyRobotTypeCount(9), Optional(ElementsAre(2, 2)));
  EXPECT_FALSE(config.GetWeekendRobotTypeCount(0));
  EXPECT_THAT(config.GetWeekendRankReward(1), ElementsAre(RewardItem{1, 500}, RewardItem{5, 2, 30}));
  EXPECT_EQ(config.GetWeekendRankOpenLevel(), -1);
}

TEST_F(TopicGetters, CollectionRules) {
  EXPECT_FALSE(config.GetCollectionExperienceRule());
  UseRemoteValues(R"({"CollectionStyle": {"gift_item_random": {"quality_group_2": {"collection_item": [1]}}},
    "CollectionExperience": {"collection_each_num": {"num": {"3": ["group", "1"], "x": ["group", "2"]}}},
    "WeekendEventDiffcult": {"word_num_random": {"item_num_base": {"mode": "a*t+b", "param": [0.5, 1]},
                                                 "upward_disturbance_variable": {"mode": "fixed_float", "param": 2}}}})");
  // The group's number becomes the last digits of the item ids, so group 2 covers 10102, 10202 and
  // 10302.
  EXPECT_THAT(config.GetCollectionGiftItemWeightDic(), Optional(ElementsAre(Key(10102), Key(10202), Key(10302))));
  // The key "x" is no number and is skipped without spoiling the entry beside it.
  EXPECT_THAT(config.GetCollectionExperienceRule(), Optional(ElementsAre(Pair(3, Pair("group", "1")))));
  // The lower end is 0.5 × 6 + 1 = 4, and the upward variation of 2 gives the upper end, 6.
  EXPECT_THAT(config.GetColletMaxItemCfg(6), Optional(Pair(4, 6)));
}

// Only the entry for the current day overrides the daily rules: first "2" is given and ignored,
// later "1" is given and wins.
TEST_F(TopicGetters, TheAirshipsManualScheduleWinsOnItsDay) {
  UseRemoteValues(R"({"AirShip": {
    "airship_daily_set": {"need_level": {"mode": "a*t+b", "param": [0.1, 0.2]}, "airship_time": {"mode": "fixed_float", "param": 17.9}},
    "airship_manual_setting": {"daily_setting": {"2": {"process_level": 3}}}}})");
  EXPECT_EQ(config.InfinityAirShipPrepareLevels(), 5);
  // The formula gives 0.1 × 5 + 0.2 = 0.7, which becomes one level.
  EXPECT_EQ(config.InfinityAirShipInitLevels(5), 1);
  // The 17.9 minutes are not kept as they stand: the result is 900 seconds, 15 minutes.
  EXPECT_EQ(config.InfinityAirShipContinuedTime(5), 900);

  UseRemoteValues(R"({"AirShip": {"airship_manual_setting": {"daily_setting": {
    "1": {"process_level": 3, "need_level": 4, "airship_time": 7}}}}})");
  EXPECT_EQ(config.InfinityAirShipPrepareLevels(), 3);
  EXPECT_EQ(config.InfinityAirShipInitLevels(5), 4);
  // A manual time is in minutes too, and 7 × 60 = 420 is used unaltered.
  EXPECT_EQ(config.InfinityAirShipContinuedTime(5), 420);
}

}  // namespace
