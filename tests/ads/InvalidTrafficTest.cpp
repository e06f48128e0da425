/*
 * Feeds ad clicks and returns to IVTPreventionManager and checks which rule fires, which state
 * follows and which ad unit is then used. Short-term rules read a saved five-minute pool, the
 * longer ones look at a whole day, and a status from the server combines with the client's own
 * state. Server answers arrive through background work, so a test lets that finish before it reads
 * them.
 */
#include <gmock/gmock.h>

#include "ads/GameAdIdsManager.h"
#include "ads/adapter/AdInfo.h"
#include "ads/ivt/IVTPreventionManager.h"
#include "save/DIVTPrevention.h"
#include "support/AnalyticsCapture.h"
#include "support/LocalClock.h"
#include "support/RemoteValues.h"
#include "support/TestServer.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr int64_t kFast = 1499, kSlow = 1500;

class InvalidTraffic : public testing::Test {
 protected:
  void SetUp() override {
    SetLocalTime(DateTime(2027, 1, 4, 10));
    UseShippedRemoteValues();
  }

  static IVTPreventionManager& Traffic() { return IVTPreventionManager::Instance(); }
  static DIVTPrevention& Saved() { return DIVTPrevention::Instance(); }
  // The letter becomes the RequestId, so equal letters are the same ad, while a and A are two
  // different ones.
  static MaxAdInfo Ad(char id, const std::string& network = "Google AdMob") {
    return MaxAdInfo(MaxSdk::AdInfo{.NetworkName = network, .RequestId = std::string(1, id)});
  }

  /// Each letter is a click on the ad of that name; a capital is a fast one.
  static void Click(std::string_view ads, const std::string& network = "Google AdMob") {
    for (const char ad : ads) Traffic().ADClick(Ad(ad, network), "banner", std::isupper(ad) ? kFast : kSlow);
  }

  /// Too far apart for the five-minute rules.
  static void ClickSlowly(int times, const std::string& network) {
    for (int click = 0; click < times; ++click) {
      Clock::Advance(6min);
      Click("a", network);
    }
  }

  static void ServerSays(const Json& status) {
    AppSettings::Set("devserver.risk_status", status);
    Traffic().Init();
    FinishBackgroundWork();
  }

  AnalyticsCapture events_;
  TestServer server_;
};

TEST_F(InvalidTraffic, EachFiveMinuteRuleFiresAtItsThreshold) {
  // Rule 1 needs six clicks with more than three fast: four of six fire, three of six or five of
  // five do not. Rule 2 looks at clicks per ad: 7 on two ads is 3.5 and passes, 8 is 4 and fires.
  // Rule 3 fires at ten clicks, even slow ones on ten ads.
  const std::pair<std::string_view, int> cases[] = {{"ABCdeF", 1},    {"ABCdef", 0},    {"ABCDE", 0},
                                                    {"aaaaaa", 2},    {"aaaabbb", 0},   {"aaaabbbb", 2},
                                                    {"abcdefghi", 0}, {"abcdefghij", 3}};
  for (const auto& [clicks, rule] : cases) {
    Clock::Advance(25h);
    const AnalyticsCapture events;
    Click(clicks);
    const auto expected = rule ? std::vector{fmt::format(R"({{"rule_number":{}}})", rule)} : std::vector<std::string>();
    EXPECT_EQ(events.Of("ivt_trigger_rule"), expected) << clicks;
  }
  EXPECT_THAT(events_.Of("ivt_status_change"), ElementsAre(R"({"before":"no_prevention","after":"client_bad"})"));
  EXPECT_EQ(GameAdIdsManager::Instance().Initial_Rewarded_Ad(), AppSettings::GetString("ads.unit.reward.prevention"));
}

TEST_F(InvalidTraffic, ThePoolHoldsFiveMinutesOfClicksAndReturns) {
  Saved().SetFiveMinAdPool({"damaged", "x_1_1_0_admob_a"});
  Click("z");
  // After the five minutes z is 1 ms too old, while the other six are exactly at the limit and
  // stay. The two saved entries without a readable time go as well, so 6 clicks and 3 returns make
  // 9.
  Clock::Advance(1ms);
  Click("abcdef");
  Clock::Advance(5min);
  for (const char ad : {'a', 'b', 'c'}) Traffic().ADReturn(Ad(ad), 1999);
  EXPECT_THAT(Saved().FiveMinAdPool(), SizeIs(9));
  EXPECT_FALSE(Traffic().IsBad());
  Traffic().ADReturn(Ad('d'), 1999);
  EXPECT_THAT(events_.Of("ivt_5min_click_ivt"), ElementsAre(R"({"type":"fast_return"})"));
}

TEST_F(InvalidTraffic, TheMediatorsOwnAdsAndTheSwitchAreExempt) {
  Click("AAAAAA", "AppLovin");
  UseRemoteValues(R"({"IVTPreventionOpt": {"ivt_switch": false}})");
  Click("AAAAAA");
  EXPECT_THAT(Saved().FiveMinAdPool(), IsEmpty());
  // IsBad still reports the server's answer, but with the switch off the state stays NoPrevention.
  ServerSays(2);
  EXPECT_TRUE(Traffic().IsBad());
  EXPECT_EQ(Traffic().IVTState(), IVTStatus::NoPrevention);
}

TEST_F(InvalidTraffic, FortyClicksInOneDayBanForGood) {
  ClickSlowly(39, "A Small Network");
  Clock::Advance(24h);
  ClickSlowly(39, "A Small Network");
  EXPECT_EQ(Traffic().IVTState(), IVTStatus::NoPrevention);

  // These take the second day from 39 to 41 clicks; the 39 of the day before do not count towards
  // it.
  ClickSlowly(2, "A Small Network");
  FinishBackgroundWork();
  EXPECT_THAT(events_.Of("ivt_trigger_rule"), ElementsAre(R"({"rule_number":5})", R"({"rule_number":6})"));
  const auto bans = server_.Records("risk_ban");
  ASSERT_THAT(bans, SizeIs(2));
  // The time is in milliseconds; 2e6 allows about 33 minutes, enough for the six-minute steps of
  // ClickSlowly.
  EXPECT_NEAR(bans[0]["ts"].get<double>(), static_cast<double>(Clock::UnixMs()), 2e6);

  Clock::Advance(24h * 365);
  ServerSays(0);
  EXPECT_EQ(GameAdIdsManager::Instance().Initial_Banner_Ad(), AppSettings::GetString("ads.unit.banner.worst"));
}

TEST_F(InvalidTraffic, TheServerRaisesAndLowersTheStateDownToTheClients) {
  Saved().SetClientIVTStatus(static_cast<int>(IVTStatus::ClientBad));
  Saved().SetLastPreventionTime(Clock::UnixMs() - 90 * 60'000);
  Saved().SetServeIVTStatus(1);
  EXPECT_EQ(Traffic().IVTState(), IVTStatus::ServerWorst);

  ServerSays(0);
  EXPECT_EQ(Traffic().IVTState(), IVTStatus::ClientBad);
  // 90 minutes of 72 hours have passed, which leaves 70.5. The 71 hours further down outlast that,
  // so the client's state is over by then.
  EXPECT_THAT(events_.Of("ivt_left_time"), ElementsAre(R"({"left_time":70.5})"));
  ServerSays("1");
  // A status of 7 is ignored: the state stays the one that the text "1" set.
  ServerSays(7);
  EXPECT_EQ(Traffic().IVTState(), IVTStatus::ServerWorst);
  EXPECT_THAT(events_.Of("server_prevention_status"), SizeIs(1));

  Clock::Advance(71h);
  ServerSays(0);
  EXPECT_EQ(Traffic().IVTState(), IVTStatus::NoPrevention);
  EXPECT_THAT(events_.Of("server_prevention_status"), SizeIs(2));
}

TEST_F(InvalidTraffic, TheServerIsAskedAgainUntilItHasAnswered) {
  // The first two rounds fail and the third gets its answer, so the fourth must not ask again: one
  // record in all.
  for (const char* failure : {"500", "garbage", "", ""}) {
    server_.Fail("risk_status", failure);
    Traffic().ReTryLoadServeIVTState();
    FinishBackgroundWork();
  }
  EXPECT_THAT(server_.Records("risk_status"), SizeIs(1));
  EXPECT_EQ(events_.Last("server_prevention_status").at("server_prevention").ToText(), "Normal");
}

}  // namespace
