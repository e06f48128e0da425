/*
 * Tests how the waterfall picks an ad unit. A user has a level per ad type: the eCPM of shown ads
 * goes into a saved pool, the pool moves the level, and the level picks the unit to load. The
 * first fixture watches this in a launched game through the units that get loaded. The second
 * calls WaterfallUserLevelLogic directly with small floors, so results can be worked out by hand.
 */
#include "AdsFixture.h"
#include "ads/GameAdIdsManager.h"
#include "ads/waterfall/DWaterfallData.h"
#include "ads/waterfall/WaterfallManager.h"
#include "save/DUser.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

constexpr AdType kReward = AdType::Reward;

DWaterfallData& Saved() { return DWaterfallData::Instance(); }

class WaterfallInPlayTest : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    DUser::GMCountryCode = "US";
  }
};

TEST_F(WaterfallInPlayTest, TheUnitFollowsTheEcpm) {
  Launch(9, R"({"AdCondition": {"inters_interval_time": 0}})");
  Mediation().SetEcpm("interstitial", 9);
  Preload();
  // The ad already loaded keeps its 9. Showing it drops the level from 4 to 1, and the ad loaded
  // there earns 31, which lifts it to 3.
  Mediation().SetEcpm("interstitial", 31);
  EXPECT_TRUE(PlayInterstitial());
  EXPECT_TRUE(PlayInterstitial());
  EXPECT_THAT(Loads("interstitial"), ElementsAre("inters_floor_4", "inters_floor_1", "inters_floor_3"));
  EXPECT_THAT(
      events_.Of("base_change_range"),
      testing::Contains(HasSubstr(R"({"base_type":"down","base_num":-3,"ad_type":"interstitial","base_range":"4_1")")));
}

TEST_F(WaterfallInPlayTest, WalksDownToTheFirstUnitThatFillsAndAfterNoneToTheDefault) {
  Launch(9);
  Mediation().SetFault("interstitial", AdFault::NoFill);
  // Units 4 and 3 fail and 2 fills. A single load after 25 seconds shows the pause before the next
  // unit is tried.
  Mediation().SetFault("inters_floor_2", AdFault::None);
  Mediation().SetEcpm("interstitial", 17);
  Preload();
  Pass(25s);
  EXPECT_THAT(Loads("interstitial"), SizeIs(1));
  Pass(40s);
  EXPECT_THAT(events_.Of("ad_load_waterfall").back(),
              AllOf(HasSubstr(R"("user_base":4)"), HasSubstr(R"("load_failed":true)")));

  // The loaded ad still plays, and its 17 puts the level at 2. Now 2, 1 and 0 fail in turn; a walk
  // without a fill adds 0 to the pool and ends at the default unit.
  Mediation().SetFault("inters_floor_2", AdFault::NetworkError);
  EXPECT_TRUE(PlayInterstitial());
  Pass(200s);
  EXPECT_THAT(Loads("interstitial"), ElementsAre("inters_floor_4", "inters_floor_3", "inters_floor_2", "inters_floor_2",
                                                 "inters_floor_1", "inters_floor_0"));
  EXPECT_THAT(Saved().EcpmPool(AdType::Interstitial), ElementsAre(17, 0));
  EXPECT_THAT(GameAdIdsManager::Instance().Initial_Interstitial_Ad(), testing::MatchesRegex("[0-9a-f]{16}"));
}

TEST_F(WaterfallInPlayTest, WithoutItFailedLoadsAreRetriedOnTheirSchedules) {
  Launch(20,
         R"({"Waterfall": {"waterfall_updown_switch": false}, "AdCondition": {"reward_load_reset_interval": 100}})");
  Mediation().SetFault("all", AdFault::NoFill);
  Preload();
  Pass(180s);
  EXPECT_THAT(Loads("interstitial"), SizeIs(6));
  EXPECT_THAT(Loads("rewarded"), SizeIs(4)) << "three retries, then the long pause";
  Pass(20s);
  EXPECT_THAT(Loads("rewarded"), SizeIs(5));

  Mediation().SetFault("all", AdFault::None);
  Pass(35s);
  const size_t loads = Loads("interstitial").size();
  EXPECT_TRUE(PlayInterstitial());
  EXPECT_THAT(Loads("interstitial"), SizeIs(loads + 1));
}

class WaterfallLevelTest : public testing::Test {
 protected:
  void SetUp() override {
    UseShippedRemoteValues();
    DUser::GMCountryCode = "us";
    UseRemoteValues(R"({"Waterfall": {"waterfall_updown_level": 0, "global_waterfall_floor": {
        "reward_ad_units": ["a", "b", "c"],
        "country_tire": {"Tire1": ["DE"], "Tire2": ["US"]},
        "reward_floor": {"Tire2": [0, 1, 2, 3, 4], "Tire5": [0, 10, 20, 30, 40]}},
      "supplement": {"switch": true, "min_effect_hour": 8, "session_calc": [[24, 1], [72, 2]],
                     "install_days_calc": [[1, 2], [7, 0], [30, 1]]}}})");
  }

  WaterfallUserLevelLogic logic_;
  AnalyticsCapture events_;
};

TEST_F(WaterfallLevelTest, FollowsThePool) {
  struct Case {
    const char* request;
    int maxStep, level;
    std::vector<float> pool;
    float newest;
    int expected;
  };
  // With "5|3" the last five values count, the newest included, and three must reach a level to
  // raise it: 3.2, 3.5 and 3.9 reach floor 3. A maxStep above 0 limits the move, so case 1 stops
  // at 3, not 4. A newest of 3.4 holds level 3 where 2.9 lets it drop. With fewer than five values
  // the newest decides, without that limit: 0.2 goes from 4 to 0.
  const Case cases[] = {
      {"5|3", 0, 2, {0.5, 3.2, 3.5, 3.9}, 1, 3},
      {"5|3", 1, 2, {0.5, 4.5, 4.6, 4.9}, 1, 3},
      {"5|3", 0, 3, {2.5, 2.1, 1.5, 2.2}, 2.9, 2},
      {"5|3", 0, 3, {2.5, 2.1, 1.5, 2.2}, 3.4, 3},
      {"5|3", 2, 4, {0, 0, 0, 0}, 0, 2},
      {"5|3", 1, 4, {4}, 0.2, 0},
      {"5|3", 0, 0, {}, 2, 2},
      {"5|3", 0, 1, {4, 4, 4, 1, 1}, 1, 1},
      // Remote values that make no sense.
      {"2|9", 0, 0, {3}, 2, 2},
      {"2|-1", 0, 0, {3}, 2, 3},
      {"junk", 0, 2, {0.5, 3.2, 3.5, 3.9}, 1, 3},
      {"0|0", 0, 3, std::vector<float>(500, 4), 4, 0},
  };
  for (const Case& test : cases) {
    UseRemoteValues(JsonText(Json{
        {"Waterfall", {{"reward_waterfall_updown_request", test.request}, {"waterfall_updown_level", test.maxStep}}}}));
    Saved().SetLastUserLevel(kReward, test.level);
    Saved().SetEcpmPool(kReward, test.pool);
    EXPECT_EQ(logic_.InsertAndGetUserLevel(test.newest, kReward), test.expected) << "case " << &test - cases;
    EXPECT_LE(Saved().EcpmPool(kReward).size(), 100u);
  }
}

TEST_F(WaterfallLevelTest, FloorsAreFixedOnceATierIsKnown) {
  // DE is in Tire1, which has no floors, and fixes nothing yet. ZZ is in no tier and uses Tire5,
  // where 25 lies between 20 and 30. Then us matches Tire2, where 25 passes every floor; those
  // floors are kept, so ZZ now gets 4 too.
  DUser::GMCountryCode = "DE";
  EXPECT_EQ(logic_.GetUserLevelByEcpm(25, kReward), 0) << "a tier without floors";
  DUser::GMCountryCode = "ZZ";
  EXPECT_EQ(logic_.GetUserLevelByEcpm(25, kReward), 2);
  DUser::GMCountryCode = "us";
  EXPECT_EQ(logic_.GetUserLevelByEcpm(25, kReward), 4);
  DUser::GMCountryCode = "ZZ";
  EXPECT_EQ(logic_.GetUserLevelByEcpm(25, kReward), 4);

  WaterfallManager::Instance().InitData();
  EXPECT_EQ(WaterfallManager::Instance().GetAdIdByType(kReward), "c") << "fewer units than levels";
}

TEST_F(WaterfallLevelTest, AnAbsenceRaisesIt) {
  struct Case {
    int hours, day, level, expected;
  };
  // Under 8 hours nothing happens. Otherwise hours and install day both add steps: 10 hours give 1
  // and day 1 gives 2, so 0 becomes 3. Bounds are inclusive, as 24 hours still give 1, and 100
  // hours, past the last bound, give 2. In the last case 2 + 2 + 2 stops at the top level 4.
  for (const auto [hours, day, level, expected] : {Case{7, 1, 0, 0},
                                                   {10, 3, 0, 1},
                                                   {24, 3, 0, 1},
                                                   {30, 3, 0, 2},
                                                   {100, 3, 0, 2},
                                                   {10, 1, 0, 3},
                                                   {10, 0, 0, 2},
                                                   {30, 1, 2, 4}}) {
    Saved().SetLastUserLevel(kReward, level);
    logic_.AutoAdjustLevel(kReward, day, hours * 3600);
    EXPECT_EQ(logic_.GetUserLevelByAdType(kReward), expected) << hours << " hours, day " << day;
  }
}

TEST_F(WaterfallLevelTest, TheFirstResultAfterARaiseIsGraded) {
  for (const auto& [ecpm, grade, pooled] :
       {std::tuple{1.2f, "B", true}, {0.4f, "C", false}, {-1.0f, "D", false}, {2.5f, "A", true}}) {
    Saved().SetLastUserLevel(kReward, 1);
    Saved().SetEcpmPool(kReward, {1.5});
    // 30 hours on day 3 raise level 1 by 2 to 3. The next eCPM is graded against the level before
    // the raise: 2.5 lies above it (A), 1.2 matches it (B), 0.4 is below (C) and a negative one is
    // D.
    logic_.AutoAdjustLevel(kReward, 3, 30 * 3600);
    EXPECT_EQ(logic_.CheckFirstAdAfterAdjustLevel(kReward, ecpm), pooled) << grade;
    EXPECT_THAT(events_.Of("reward_water_up").back(),
                AllOf(HasSubstr(R"("v1":2,"v2":1,"v3":3)"), HasSubstr(fmt::format(R"("v6":2,"s1":"{}")", grade))));
  }
  // The old 1.5 is gone, and the check does not add the graded value itself; it just returns
  // whether it belongs in the pool.
  EXPECT_THAT(Saved().EcpmPool(kReward), IsEmpty());
  // The raise has already been graded, so this value passes and sends no event.
  EXPECT_TRUE(logic_.CheckFirstAdAfterAdjustLevel(kReward, 0));
  EXPECT_THAT(events_.Of("reward_water_up"), SizeIs(4));
}

}  // namespace
