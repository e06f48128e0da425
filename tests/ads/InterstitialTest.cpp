/*
 * Tests interstitials at two depths. The first fixture launches the game and plays ads through it,
 * so level, placement, caps, revenue and returns from the background act together. The second
 * builds just IntersDisplayStrategy on a hand-driven clock and measures how many seconds pass
 * before it allows an ad. Both build on saved state and a shared clock, so the steps of a test
 * depend on the ones before them.
 */
#include "AdsFixture.h"
#include "ads/GameAdIdsManager.h"
#include "ads/policies/IntersDisplayStrategy.h"
#include "core/TimerManager.h"
#include "platform/Prefs.h"
#include "save/DUser.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

class InterstitialTest : public AdsFixture {
 protected:
  // The clock jumps while the engine is paused; the second after resuming lets the game react to
  // the return before a test looks.
  static void LeaveFor(std::chrono::seconds time) {
    Engine::SetPaused(true);
    Clock::Advance(time);
    Engine::SetPaused(false);
    Pass(1s);
  }
};

TEST_F(InterstitialTest, KeepsItsLevelItsPlacementAndItsInterval) {
  Launch(4);
  Preload();
  EXPECT_THAT(Loads("interstitial"), IsEmpty());
  SetTopLevel(8);
  Preload();
  EXPECT_FALSE(PlayInterstitial());

  SetTopLevel(9);
  for (const char* other : {"level_btn", "win_immediately", "out_return_Inters", "shop"}) {
    EXPECT_FALSE(PlayInterstitial(other)) << other;
  }
  EXPECT_THAT(events_.Of("interstitial_will_show"), IsEmpty());
  EXPECT_TRUE(PlayInterstitial());
  Pass(115s);
  EXPECT_FALSE(PlayInterstitial());
  Pass(5s);
  EXPECT_TRUE(PlayInterstitial());
  EXPECT_TRUE(PlayInterstitial("daily_pro")) << "it is not paced";
  // Two paced plays and daily_pro make 3; refused requests are not counted.
  EXPECT_EQ(Prefs::GetInt("ad_play_local_data_interstitial"), 3);

  DUser::Instance().SetNoAds(true);
  EXPECT_FALSE(PlayInterstitial("daily_pro"));
}

TEST_F(InterstitialTest, TheDailyCapsOnShowsAndClicksEndWithTheDay) {
  Launch(9, R"({"AdCondition": {"inters_interval_time": 0, "inters_max_show": 2, "inters_max_click": 1}})");
  Preload();
  EXPECT_TRUE(PlayInterstitial());
  EXPECT_TRUE(PlayInterstitial());
  EXPECT_FALSE(PlayInterstitial());

  // A new day clears the two shows. One show and one click follow, so the refusal at the end comes
  // from inters_max_click, with one of the two shows still unused.
  LeaveFor(24h);
  Ads().ShowInterstitial("next_btn");
  Pass(3s);
  Tap("FullScreenAd", "visit");
  Tap("FullScreenAd", "close");
  Pass(2s);
  EXPECT_THAT(
      events_.Of("interstitial_click"),
      ElementsAre(HasSubstr(R"("ad_chance":"next_btn","event_name":"ad_click_i","v1":1,"v2":1,"s1":"next_btn")")));
  EXPECT_FALSE(PlayInterstitial());
}

TEST_F(InterstitialTest, AnswersWhenTheServiceIsNotUpOrHasNothing) {
  Mediation().SetFault("start", AdFault::Hang);
  Launch(20);
  Preload();
  EXPECT_FALSE(PlayInterstitial());
  EXPECT_THAT(Loads("interstitial"), IsEmpty());

  Mediation().SetFault("start", AdFault::None);
  Mediation().SetFault("all", AdFault::NoFill);
  Pass(1s);
  Preload();
  EXPECT_FALSE(PlayInterstitial());
  // One event for two refusals: the one before the service was up does not send it.
  EXPECT_THAT(events_.Of("inters_play_fail_no_loaded"), SizeIs(1));
}

TEST_F(InterstitialTest, ItsRevenueReachesEveryReporter) {
  Mediation().SetEcpm("interstitial", 20);
  Mediation().SetNetwork("all", "Google AdMob");
  Launch(9);
  Preload();
  PlayInterstitial();
  // An eCPM is the price of a thousand shows, so one show at 20 earns 20 / 1000 = 0.02.
  EXPECT_THAT(
      events_.Of("ad_revenue"),
      ElementsAre(HasSubstr(R"("adtypes":"Interstitial","ad_chance":"next_btn","revenues":0.02,"vendor":"admob")")));
  EXPECT_EQ(Prefs::GetString("DRevenueReport_HaveGotRevenue"), "0.02");
  EXPECT_THAT(JsonText(Json(StandInLog::Read("firebase"))), HasSubstr("Total_Ads_Revenue_001"));
}

TEST_F(InterstitialTest, PlaysOnReturnAfterLongEnoughUnlessAnAdTookThePlayerAway) {
  Mediation().SetFault("start", AdFault::Hang);
  Launch(9, R"({"BackgroundAd": {"is_inters_on": true, "out_time": 30}})");
  Mediation().SetFault("start", AdFault::None);
  Pass(2s);
  EXPECT_THAT(Loads("interstitial"), ElementsAre(GameAdIdsManager::Instance().Initial_Interstitial_Ad_Bg()));

  LeaveFor(10s);
  EXPECT_THAT(events_.Of("bg_ad_backgroud_time"), SizeIs(1));
  // The flag excuses one return. The test does not reset it, yet the next minute away brings the
  // ad.
  Ads().IsShowRewardOrClickBannerAd = true;
  LeaveFor(60s);
  EXPECT_FALSE(OnScreen("FullScreenAd"));
  LeaveFor(60s);
  EXPECT_TRUE(OnScreen("FullScreenAd"));
}

class IntersDisplayStrategyTest : public testing::Test {
 protected:
  void Use(int strategy) {
    SetLocalTime(DateTime(2027, 1, 4, 10, 0, 0));
    UseShippedRemoteValues();
    UseRemoteValues(fmt::format(R"({{"AdCondition": {{"inters_strategy_choose": {}}}}})", strategy));
    TimerManager::Instance().Init();
    strategy_.emplace();
  }

  static void WatchRewardedAfter(std::initializer_list<int> gapsInSeconds) {
    for (const int gap : gapsInSeconds) {
      Clock::Advance(std::chrono::seconds(gap));
      EventCenter::Send(AdEevnt::RewardAdStartShow);
    }
  }

  // Counts one-second clock steps from the close until the strategy agrees. The clock stays moved,
  // so a measured 120 seconds also lies between the rewarded ads sent before and after the call.
  int Interval(int topLevel = 10) {
    EventCenter::Send(AdEevnt::InterstitalClosed);
    int seconds = 0;
    for (; !strategy_->CanShowIntersAd(topLevel); ++seconds) Clock::Advance(1s);
    return seconds;
  }

  static void NextDay() {
    Clock::Advance(24h);
    for (int step = 0; step < 3; ++step) TimerManager::Instance().Update(1.1s);
  }

  std::optional<IntersDisplayStrategy> strategy_;
};

TEST_F(IntersDisplayStrategyTest, ShortensPastALevel) {
  Use(1);
  EXPECT_EQ(Interval(60), 120);
  EXPECT_EQ(Interval(61), 60);
}

TEST_F(IntersDisplayStrategyTest, ShortensAfterManyRewardedAdsOrADayWithoutAny) {
  Use(2);
  // Five count, as a gap must exceed 30 seconds and the last is exactly 30. The 120 seconds
  // measured next put enough distance before the sixth, which shortens the interval.
  WatchRewardedAfter({0, 31, 31, 31, 31, 30});
  EXPECT_EQ(Interval(), 120) << "the last came too soon to count";
  WatchRewardedAfter({0});
  EXPECT_EQ(Interval(), 60);

  NextDay();
  EXPECT_EQ(Interval(), 120);
  strategy_.emplace();
  EXPECT_EQ(Interval(), 120) << "a restart does not roll the day again";
  Clock::Advance(24h);
  strategy_.emplace();
  EXPECT_EQ(Interval(), 60);
}

TEST_F(IntersDisplayStrategyTest, ShortensForTheDayAfterABurstOfRewardedAds) {
  Use(3);
  // Three ads spanning 300 seconds are no burst. After the measured 120, the next two come at 420
  // and 460, so together with the one at 300 three lie within 160 seconds.
  WatchRewardedAfter({0, 40, 260});
  EXPECT_EQ(Interval(), 120);
  WatchRewardedAfter({0, 40});
  EXPECT_EQ(Interval(), 60);
  strategy_.emplace();
  EXPECT_EQ(Interval(), 60);
  NextDay();
  EXPECT_EQ(Interval(), 120);
}

}  // namespace
