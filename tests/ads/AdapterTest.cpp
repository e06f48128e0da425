/*
 * Checks how an ad's network name decides its vendor and ad id, and when the dummy ad manager
 * starts and reloads as simulated frames run.
 */
#include <gmock/gmock.h>

#include "ads/adapter/DummyAdManager.h"
#include "support/Frames.h"
#include "support/LocalClock.h"

namespace {

TEST(MaxAdInfoTest, NamesTheVendorAndItsIdOfTheAd) {
  // The id is usually the network placement, but one row takes the ad unit and two append more to
  // it. The last row shows that a name merely containing a known one is kept as it is.
  const std::array<const char*, 3> cases[] = {
      {"Google AdMob", "admob", "123"},        {"Liftoff Monetize", "vungle", "123"},
      {"DT Exchange", "inneractive", "123"},   {"APPLOVIN_EXCHANGE", "applovin", "unit"},
      {"Ferrow Ads", "ferrow", "123_4100200"}, {"Verve", "pubnative", "123_com.tolvanu.words_Tessaly"},
      {"NotAdMob", "NotAdMob", "123"},
  };
  for (const auto& [network, vendor, id] : cases) {
    const MaxAdInfo info(MaxSdk::AdInfo{.AdUnitIdentifier = "unit", .NetworkName = network, .NetworkPlacement = "123"});
    EXPECT_EQ(info.Vendor(), vendor);
    EXPECT_EQ(info.VerdorAdId(), id);
  }
  EXPECT_EQ(MaxAdInfo(std::nullopt).OriginAdInfo(), nullptr);
}

TEST(DummyAdManagerTest, StartsByItselfAndReloadsAfterAFailure) {
  SetLocalTime(DateTime(2027, 1, 4, 10, 0, 0));
  DummyAdManager dummy;
  int starts = 0;
  dummy.OnSDKInited.Add(nullptr, [&] { ++starts; });
  dummy.Init();
  EXPECT_EQ(starts, 0);

  // Reported at time zero; the checks at 59 and 61 seconds put the reload between them.
  dummy.notifyInterstitalLoadFailed("unit");
  RunFrames(59s);
  EXPECT_EQ(starts, 1);
  EXPECT_FALSE(dummy.ShowInterstitial("unit"));
  RunFrames(2s);
  EXPECT_TRUE(dummy.ShowInterstitial("unit"));
}

}  // namespace
