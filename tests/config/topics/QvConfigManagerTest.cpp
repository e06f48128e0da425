/*
 * Checks the config manager from its topic declarations up to the values that ship with the game.
 * Values enter as local values, as remote values given in JSON, or as the shipped set, and are
 * read back through getters, trigger comparisons and the analytics strings built after a fetch.
 * Those strings are also kept in Prefs, which lets PreInit restore them before anything is
 * fetched. The last two tests compare shipped values with one another, so they can fail after a
 * change to data alone.
 */
#include "config/topics/QvConfigManager.h"

#include <gmock/gmock.h>

#include <set>

#include "core/EventCenter.h"
#include "platform/Json.h"
#include "platform/Prefs.h"
#include "puzzle/difficulty/LevelComplexManager.h"
#include "support/LogCapture.h"
#include "support/RemoteValues.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;
using testing::SizeIs;

namespace {

QvConfigManager& Config() { return QvConfigManager::Instance(); }

// Looking a value up by its own key must return the same object, which fails if two values of a
// topic share a key. Ids go through a set, so a duplicate lowers the count. Adding or removing a
// topic or value means updating the totals.
TEST(Topics, EveryTopicIsListedOnceWithKeysOfItsOwn) {
  std::set<std::string_view> ids;
  std::size_t values = 0;
  for (const QvTopicData* topic : Config().AllTopics()) {
    EXPECT_THAT(std::string(topic->TopicId()), testing::MatchesRegex("dungeon-[a-z0-9]{9}"));
    ids.insert(topic->TopicId());
    for (const TopicX* value : topic->Values()) EXPECT_EQ(topic->Find(value->ValueKey()), value);
    values += topic->Values().size();
  }
  EXPECT_EQ(ids.size(), 53u);
  EXPECT_EQ(values, 235u);
}

TEST(Topics, DefaultsAnswerUntilSomethingIsServed) {
  EXPECT_EQ(Config().IntersOpenLevel(), 8);
  // This is the float nearest to 0.7 written out as a double; an exact comparison with 0.7 would
  // fail.
  EXPECT_EQ(Config().GetPreventionRepeatRate(), 0.699999988079071);
  EXPECT_EQ(Config().GetTopicWaterfallConfig(), nullptr);
  EXPECT_EQ(Config().GetRoasEventConfig()->size(), 25u);
  EXPECT_EQ(Config().GetRevenueReportConfig()->at("revenue_24_30").at("country").size(), 33u);

  // Conversion to an integer cuts toward zero: -2.9 reads as -2, where rounding down would give
  // -3.
  Config().IntersOpenLevel.SetLocalValue(-2.9);
  EXPECT_EQ(Config().IntersOpenLevel(), -2);
}

TEST(Topics, ValuesFilesAreCheckedAgainstTheDeclarations) {
  // Pairs a values file with a piece of the message it must raise. Integers are checked strictly
  // here: 3.5 is refused rather than cut, and 5000000000 is beyond the 32-bit maximum of
  // 2147483647.
  const std::pair<const char*, const char*> faults[] = {
      {R"({"Nothing": {}})", "no topic \"Nothing\""},
      {R"({"Rate": {"level": 3}})", "no key \"level\""},
      {R"({"Rate": 3})", "must be an object"},
      {R"({"Rate": {"pop_rate_level": "3"}})", "32-bit integer"},
      {R"({"Rate": {"pop_rate_level": 3.5}})", "32-bit integer"},
      {R"({"Rate": {"pop_rate_level": 5000000000}})", "32-bit integer"},
      {R"({"Vibration": {"switch": 1}})", "true or false"},
      {R"({"NewCurrency": {"first_coin": [1]}})", "an object"},
  };
  for (const auto& fault : faults) {
    EXPECT_THAT([&] { UseRemoteValues(fault.first); },
                testing::ThrowsMessage<std::invalid_argument>(HasSubstr(fault.second)));
  }
}

// Two reads of the same bad text give one error, so the failed parse is not repeated per read.
// Once a good document has given 7, a later broken one leaves that 7 in place.
TEST(Topics, ABadDocumentIsLoggedOnceAndLeavesTheLastGoodOne) {
  LogCapture log;
  Config().NewCurrencyFirstAssets.SetLocalValue("[1]");
  EXPECT_EQ(Config().GetFirstCoin(), 0);
  EXPECT_EQ(Config().GetFirstCoin(), 0);
  EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("UpdateJsonConfig Error:")));

  UseRemoteValues(R"({"NewCurrency": {"first_coin": {"coin": 7}}})");
  Config().NewCurrencyFirstAssets.SetLocalValue("{cut");
  Config().QvCfgNewCurrency.RefreshJsonConfigByRemote();
  EXPECT_EQ(Config().GetFirstCoin(), 7);
}

// The listener reads Prefs while the event is being sent, so it sees the string only if saving
// comes before the notification. Reversing the two would hand features the analytics text of the
// previous fetch.
TEST(Topics, AFetchRecordsTheAnalyticsStringBeforeTheFeatureHearsOfIt) {
  std::vector<std::string> heard;
  EventCenter::AddListener(LevelComplexEvent::OnQvFetched, &Config(),
                           [&] { heard.push_back(Prefs::GetString("qv_es_value_qv_level_complex")); });
  UseRemoteValues(R"({
    "LevelComplex": {"args": {"Config_Value_Name": "b"}, "experience_calc": {}},
    "PayReward": {"start_level": 9},
    "WeekendEventTime": {"event_time_set": {}},
    "ExtraWords": {"bonus_word_show_level": 2}})");

  // Positions with nothing to show keep their commas, which is why a start level of 9 reads ",9".
  // WeekendEventTime and ExtraWords are served too but add no analytics entry.
  EXPECT_THAT(heard, ElementsAre("b,,,True"));
  EXPECT_THAT(Config().EsParams(), ElementsAre(Pair("qv_level_complex", "b,,,True"), Pair("qv_purchase_bonus", ",9")));
}

// Values pass through format-style appending, so doubled braces come out single. The unclosed "{0"
// is a format error: it is logged with topic and key, adds no text, and leaves the rest of the
// string intact.
TEST(Topics, BracesInTheAnalyticsString) {
  LogCapture log;
  UseRemoteValues(R"({"LanguageQuestion": {"language": "{{pt}}", "cross_version": "{0"}})");
  EXPECT_EQ(Config().EsParams().at("qv_cross_level"), "0,{pt},,");
  EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("appendformat error, topicId: dungeon-8fhgrcsd5 cross_version")));
}

// The Prefs key is the analytics name behind the prefix "qv_es_value_". PreInit also works without
// an override manager.
TEST(Topics, TheLastRunsAnalyticsStringsAreBackBeforeAnyFetch) {
  Prefs::SetString("qv_es_value_qv_rate_alert", "30");
  Config().PreInit(nullptr);
  EXPECT_TRUE(QvConfigManager::PreInited());
  EXPECT_THAT(Config().EsParams(), ElementsAre(Pair("qv_rate_alert", "30")));
}

// The trigger text is read as the value's own type: 1.7 counts as the integer 1 and so matches
// "1". Text compares case-sensitively. A mismatch or an unknown topic is a quiet false, while
// "yes" for a boolean is also logged.
TEST(Topics, TriggersCompareByTheValuesType) {
  LogCapture log;
  Config().VibrationLevel.SetLocalValue(1.7);
  EXPECT_TRUE(Config().CheckNeedOverride("dungeon-8p7t017n4", "vibration_level", "1"));
  EXPECT_FALSE(Config().CheckNeedOverride("dungeon-8p7t017n4", "vibration_level", "2"));
  EXPECT_TRUE(Config().CheckNeedOverride("dungeon-8p7t017n4", "switch", "true"));
  EXPECT_TRUE(Config().CheckNeedOverride("dungeon-8sxrwmuyg", "goal", "score"));
  EXPECT_FALSE(Config().CheckNeedOverride("dungeon-8sxrwmuyg", "goal", "Score"));
  EXPECT_FALSE(Config().CheckNeedOverride("dungeon-8t3i073ok", "hard_scale", "1.5"));
  EXPECT_FALSE(Config().CheckNeedOverride("dungeon-unknown", "switch", "true"));
  EXPECT_THAT(log.Errors(), IsEmpty());

  EXPECT_FALSE(Config().CheckNeedOverride("dungeon-8p7t017n4", "switch", "yes"));
  EXPECT_THAT(log.Errors(), SizeIs(1));
}

TEST(ShippedValues, GiveAFreshInstallAWorkingEconomy) {
  LogCapture log;
  UseShippedRemoteValues();
  EXPECT_TRUE(Config().NewCurrencyUser());
  EXPECT_TRUE(Config().NewHintGuideSwitch());
  for (const auto hint : {HINT_BTN_TYPE::HINT_1, HINT_BTN_TYPE::HINT_3, HINT_BTN_TYPE::HINT_4}) {
    // A new player must own some of these hints and be able to buy one from the starting coins.
    EXPECT_GT(Config().GetFreeHintNum(hint), 0);
    EXPECT_LE(Config().GetHintCost(hint).price, Config().GetFirstCoin());
  }
  EXPECT_GT(Config().GetExtraWordsExchangeCoin(), 0);
  EXPECT_THAT(Config().GetShopProducts(), testing::Contains("word_removeads"));

  const auto rescue = Config().GetGameStuckPlayerProtectTrigger(10, 1);
  ASSERT_TRUE(rescue);
  // The rescue's coin limit sits exactly one below the hint price, so the two must be changed
  // together.
  EXPECT_EQ(rescue->LeftCoinNum + 1, Config().GetHintCost(HINT_BTN_TYPE::HINT_1).price)
      << "is for those who cannot pay";
  EXPECT_THAT(log.Errors(), IsEmpty());
}

// Ad units and floors are matched to waterfall levels by position, so the lists need the same
// length as the level count. The default tier is appended by hand to be checked along with the
// country tiers. Equal neighbouring floors pass, since is_sorted only rejects a fall.
TEST(ShippedValues, HaveAUnitAndARisingFloorForEveryWaterfallLevelAndTier) {
  UseShippedRemoteValues();
  const std::size_t levels = Config().GetTopicWaterfallGlobalNum();
  EXPECT_THAT(Config().GetTopicWaterfallRewardAdUnits().value(), SizeIs(levels));
  EXPECT_THAT(Config().GetTopicWaterfallIntersAdUnits().value(), SizeIs(levels));
  auto tiers = Config().GetTopicWaterfallCountry().value().Keys();
  tiers.emplace_back(AdTopics::TopicWaterfallCountryDefaultTire);
  for (const auto& floors : {Config().GetTopicWaterfallRewardFloor(), Config().GetTopicWaterfallIntersFloor()}) {
    for (const std::string& tier : tiers) {
      EXPECT_THAT(floors.value().at(tier), SizeIs(levels)) << tier;
      EXPECT_TRUE(std::ranges::is_sorted(floors->at(tier))) << tier;
    }
  }
}

}  // namespace
