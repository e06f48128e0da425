#include "AdsFixture.h"
#include "save/DUser.h"

namespace {

using testing::Each;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

class BannerTest : public AdsFixture {
 protected:
  static bool Show() {
    Ads().ShowBanner("MainPlayGround");
    Pass(1s);
    return OnScreen("BannerAd");
  }
};

TEST_F(BannerTest, ShowsFromLevelFourUntilItsCapOrThePurchase) {
  Launch(3, R"({"BannerProtection": {"is_open": true, "show_limited": 2}})");
  EXPECT_FALSE(Show());
  SetTopLevel(4);
  EXPECT_TRUE(Show());

  Pass(65s);
  EXPECT_THAT(events_.Of("banner_did_show"), AllOf(SizeIs(2), Each(HasSubstr(R"("ad_chance":"game_classic")"))));
  // The second impression used up show_limited 2, so the banner leaves the screen and a new
  // request is refused.
  Pass(30s);
  EXPECT_FALSE(OnScreen("BannerAd"));
  EXPECT_FALSE(Show());
  EXPECT_THAT(events_.Of("banner_block_num"), SizeIs(2));

  Clock::Advance(24h);
  EXPECT_TRUE(Show());
  DUser::Instance().SetNoAds(true);
  Ads().HideBanner();
  EXPECT_FALSE(Show());
}

TEST_F(BannerTest, AFailureIsFollowedByThreeMoreShows) {
  Mediation().SetFault("banner", AdFault::NoFill);
  Launch(4);
  EXPECT_FALSE(Show());
  Pass(20s);
  EXPECT_THAT(StandInLog::Read("mediation", "ShowBanner"), SizeIs(4));
}

TEST_F(BannerTest, ManualRefreshCountsVisibleTimeByVendorAndRetriesOneSeries) {
  Mediation().SetFault("start", AdFault::Hang);
  Mediation().SetNetwork("banner", "AppLovin");
  Launch(4, R"({"BannerProtection": {"refresh_switch": true}})");
  Mediation().SetFault("start", AdFault::None);
  Pass(2s);

  Show();
  // With the first second inside Show this makes 10 visible seconds. The hidden minute must not
  // count: the next 3 bring 13 and still no load, 4 more bring one.
  Pass(9s);
  Ads().HideBanner();
  Pass(60s);
  Show();
  Pass(2s);
  EXPECT_THAT(Loads("banner"), IsEmpty());
  Mediation().SetNetwork("banner", "Google AdMob");
  Pass(4s);
  EXPECT_THAT(Loads("banner"), SizeIs(1));
  Pass(27s);
  EXPECT_THAT(Loads("banner"), SizeIs(1));
  Pass(5s);
  EXPECT_THAT(Loads("banner"), SizeIs(2));

  Mediation().SetFault("banner", AdFault::Timeout);
  Pass(60s);
  const size_t afterTheSeries = Loads("banner").size();
  // Two earlier loads, one refresh that times out and three retries.
  EXPECT_GE(afterTheSeries, 2u + 1 + 3);
  Pass(120s);
  EXPECT_THAT(Loads("banner"), SizeIs(afterTheSeries));
}

}  // namespace
