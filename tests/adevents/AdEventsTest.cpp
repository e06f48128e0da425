/*
 * Drives the ad event helper from an ad's load to its reward on a stepped clock, and checks the
 * records that reach a test server. The fixture sets the clock and the player id but leaves
 * starting the helper to the tests, so events can be logged or stored beforehand. A test reports a
 * step, passes simulated time, then reads the server's records or the rows still in the event
 * store. Those reads first let background work finish.
 */
#include <gmock/gmock.h>

#include "adevents/AdHelper.h"
#include "adevents/AdReporters.h"
#include "adevents/tracking/EventParamUtils.h"
#include "adevents/upload/AdHelperEventInfoDB.h"
#include "ads/AdEventsLogger.h"
#include "ads/adapter/DummyAdManager.h"
#include "engine/Engine.h"
#include "platform/MessageLoop.h"
#include "platform/Prefs.h"
#include "services/device/IDs.h"
#include "services/sdk/Sdk.h"
#include "support/LogCapture.h"
#include "support/TestServer.h"

using namespace quillet::helper;
using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;

namespace {

using LoadState = MaxSdk::NetworkResponse::LoadState;

// In milliseconds, so kStart + 1000 is one second into a test.
constexpr int64_t kStart = 1'800'000'000'000;

// The waterfall holds three outcomes: not attempted, failed without fill, and loaded by the given
// network. Revenue is for one impression, and the summary reports it per thousand: 0.25 becomes an
// ecpm of 250.
MaxSdk::AdInfo Ad(const std::string& network = "Ferrow Ads") {
  const MaxSdk::WaterfallInfo waterfall{{
      {LoadState::NotAttempted, "AppLovin", "1", {{"placement_id", "unused"}}},
      {LoadState::Failed, "Verve", "2", {}, 30, {{MaxSdk::ErrorCode::NoFill, "empty"}}},
      {LoadState::Loaded, network, "3", {{"placement_id", "p7"}, {"game_id", "77"}}, 40},
  }};
  return {.AdUnitIdentifier = "unit",
          .NetworkName = network,
          .NetworkPlacement = "p7",
          .Placement = "shop",
          .Revenue = 0.25,
          .Waterfall = waterfall};
}

class AdEvents : public testing::Test {
 protected:
  void SetUp() override {
    Clock::StartStepped(kStart);
    ids::IDs::Instance().SetCUID("player").Init();
  }

  // With manual set, the tests report the ad's steps themselves; without it the helper listens to
  // the SDK's callbacks.
  static void Start(bool manual = true, bool testMode = false) {
    AdHelper::Init({.AppInstanceId = "instance", .VerveAppName = "Tessaly"}, manual, testMode);
    FinishBackgroundWork();
  }

  // Work is finished on both sides of the jump: before it, so that what was queued runs at the old
  // time, and after it, so that what fell due is done when the test looks. Pass(0s) only finishes
  // pending work.
  static void Pass(std::chrono::milliseconds time) {
    FinishBackgroundWork();
    Clock::Advance(time);
    FinishBackgroundWork();
  }

  // Records add up over a test, so a later call also returns what an earlier one saw.
  std::vector<Json> Sent(std::string_view name) const {
    FinishBackgroundWork();
    auto events = server_.Records("ad_events");
    std::erase_if(events, [&](const Json& event) { return event["event_name"] != name; });
    return events;
  }

  // A wrong count fails the test without stopping it; with no event at all the caller gets a null
  // Json.
  Json Only(std::string_view name) const {
    const auto events = Sent(name);
    EXPECT_THAT(events, SizeIs(1)) << name;
    return events.empty() ? Json() : events.front();
  }

  // Counts events not yet delivered, as a row leaves the store once its post succeeds.
  static size_t Stored() {
    FinishBackgroundWork();
    return AdHelperEventInfoDB::Instance().ReadAll().size();
  }

  TestServer server_;
};

TEST_F(AdEvents, FollowsARewardedAdFromRequestToReward) {
  // Logged before the start, the chance still names the steps below through ad_chance_name, and is
  // not sent as an event of its own.
  AdHelper::LogAdChance(AdChance::rwd_freecoin, "shop", "unit", AdFormat::rewardedvideo);
  Start();
  RewardedEvent.ReportAdLoaded(Ad());
  RewardedEvent.ReportAdDisplayed(Ad(), kStart + 1000);
  RewardedEvent.ReportAdClicked(Ad(), kStart + 1800);
  Pass(2s);
  // Only the first return after a click counts.
  for (int trip = 0; trip < 2; ++trip) {
    // The click was at 1800 ms and the clock stands at 2000, so the first return comes at 6000 and
    // its duration is 4200. The second trip only moves the clock on to 10000.
    Engine::SetPaused(true);
    Pass(4s);
    Engine::SetPaused(false);
  }
  // The reward's duration runs from the display, not the click: 10000 - 1000 = 9000.
  RewardedEvent.ReportAdRewarded(Ad());
  RewardedEvent.ReportAdClose(Ad());

  Json summary = Only("request_summary");
  EXPECT_EQ(summary["event_type"], 0);
  EXPECT_EQ(summary["customer_user_id"], "player");
  EXPECT_EQ(summary["app_instance_id"], "instance");
  EXPECT_EQ(summary["device_type"], "Phone");
  // The entry that was not attempted is listed under the ad unit, not under its own placement_id.
  EXPECT_EQ(summary["event_meta"]["request_list"], Json::parse(R"([
    {"vendor": "applovin", "ad_format": "rewardedvideo", "id": "unit", "load_result": "unload", "adapter_version": "1"},
    {"vendor": "pubnative", "ad_format": "rewardedvideo", "duration": 30, "load_result": "NoFill#empty",
     "vendor_result_code": "NoFill", "vendor_result_msg": "empty", "adapter_version": "2",
     "extra": {"verve_app_name": "Tessaly"}},
    {"vendor": "ferrow", "ad_format": "rewardedvideo", "id": "p7", "ecpm": 250, "duration": 40, "load_result": "match",
     "adapter_version": "3", "extra": {"ferrow_game_id": "77"}}])"));
  EXPECT_THAT(summary.value("request_id", ""), testing::MatchesRegex("[0-9a-f]{32}"));

  // Name, type and duration in milliseconds; the click's 800 is 1800 - 1000. A missing duration
  // reads as 0, which is what the impression expects.
  const std::tuple<const char*, int, int> steps[] = {
      {"ad_impression", 2, 0}, {"ad_click", 3, 800}, {"ad_return", 4, 4200}, {"ad_reward", 5, 9000}};
  for (const auto& [name, type, duration] : steps) {
    Json event = Only(name);
    EXPECT_EQ(event["event_type"], type);
    EXPECT_EQ(event["request_id"], summary["request_id"]) << name;
    EXPECT_EQ(event["event_meta"].value("duration", 0), duration) << name;
    EXPECT_EQ(event["event_meta"].contains("ad_finish"), type == 5) << name;
    EXPECT_EQ(event["event_meta"]["ad_chance_name"], "rwd_freecoin");
  }
  EXPECT_THAT(Sent("ad_chance"), IsEmpty());
  EXPECT_THAT(Sent("session_duration_event"), SizeIs(2));
  EXPECT_EQ(server_.Records("click_pixel").at(0)["kv11"], summary["request_id"]);
  EXPECT_EQ(Prefs::GetString("Max_Ferrow_Game_Id"), "77");
  EXPECT_EQ(Stored(), 0u);
}

TEST_F(AdEvents, AStepWaitsThreeSecondsForItsAdToLoad) {
  Start();
  // Both steps come before any load. The interstitial's load one second later gives its impression
  // a request id. No rewarded ad loads, so the reward is still held at two seconds and goes out at
  // three without an id.
  InterstitialEvent.ReportAdDisplayed(Ad());
  RewardedEvent.ReportAdRewarded(Ad());
  Pass(1s);
  InterstitialEvent.ReportAdLoaded(Ad());
  Pass(1s);
  EXPECT_EQ(Only("ad_impression")["request_id"], Only("request_summary")["request_id"]);
  EXPECT_THAT(Sent("ad_reward"), IsEmpty());
  Pass(1s);
  EXPECT_FALSE(Only("ad_reward").contains("request_id"));
}

TEST_F(AdEvents, AnEventIsPostedThreeTimesAndThenWaitsForTheNextStart) {
  // With a score already kept, the helper does not ask for one during this test.
  Prefs::SetFloat("PrebidScore", 10);
  Start();
  Pass(2s);
  // The first post fails for want of a network, and the second, five seconds later, on a 204,
  // which counts as a failure. The third is due ten seconds after that: at 9999 ms the row is
  // still stored, and one millisecond later it is delivered.
  Network::SetReachable(false);
  AdHelper::LogSlotEvent(1, 0.5f);
  Pass(0s);
  Network::SetReachable(true);
  server_.Fail("ad_events", "204");
  Pass(5s);
  server_.Fail("ad_events", "");
  Pass(9999ms);
  EXPECT_EQ(Stored(), 1u);
  Pass(1ms);
  EXPECT_EQ(Only("slot_event")["event_type"], 8);

  // This event uses up its three posts at 0, 5 and 15 seconds. An hour with a working server
  // brings no fourth, and the row stays stored.
  server_.Fail("ad_events", "500");
  AdHelper::LogSlotEvent(2, 0.5f);
  Pass(5s);
  Pass(10s);
  server_.Fail("ad_events", "");
  Pass(1h);
  EXPECT_EQ(Stored(), 1u);
}

TEST_F(AdEvents, StoredEventsGoOutInBatchesAtTheStart) {
  // Written by hand, to pin the tags: the name "x", a type of 0 and a time of 1.
  const std::string event("\x12\x01x\x18\x00\x20\x01", 7);
  // The 103 rows go out as 100 at once and the other 3 five seconds later.
  for (int row = 0; row < 103; ++row) AdHelperEventInfoDB::Instance().Insert(event);
  Start();
  EXPECT_THAT(Sent("x"), SizeIs(100));
  Pass(5s);
  EXPECT_THAT(Sent("x"), SizeIs(103));
  EXPECT_EQ(Stored(), 0u);
}

TEST_F(AdEvents, TheFraudScoreIsKeptAndTravelsWithEvents) {
  AppSettings::Set("devserver.fraud_probability", 0);
  Start();
  Pass(2s);
  // The score is kept with 10 added, so 0 is stored as 10, and a stored 10.5 is reported as 0.5.
  // The device event of a run that began without a kept score carries -1.
  EXPECT_EQ(Prefs::GetFloat("PrebidScore"), 10);
  EXPECT_EQ(Only("device_event")["event_meta"]["risk_score"], -1);
  EXPECT_EQ(server_.Records("fraud_score").at(0)["ip"], "203.0.113.7");
}

TEST_F(AdEvents, AKeptScoreIsNotAskedForAgain) {
  Prefs::SetFloat("PrebidScore", 10.5f);
  Start();
  Pass(2s);
  EXPECT_EQ(Only("device_event")["event_meta"]["risk_score"], 0.5);
  EXPECT_THAT(server_.Records("fraud_score"), IsEmpty());
}

TEST_F(AdEvents, AScoreIsAskedForThreeTimesInARun) {
  int requests = 0;
  // Requests are counted by their log line. The sink holds a reference to the local counter, so it
  // must be removed before the test returns.
  Log::SetSink([&](LogLevel, std::string_view text) { requests += text.find("Pixalate url") != text.npos; });
  server_.Fail("fraud_score", "500");
  Start();
  Pass(1h);
  Log::SetSink({});
  EXPECT_EQ(requests, 3);
}

TEST_F(AdEvents, NonsenseFromOutsideGivesNoScoreAddressOrParameter) {
  const LogCapture log;
  AppSettings::Set("devserver.fraud_probability", "high");
  server_.Fail("ip_lookup", "garbage");
  Start();
  // The network name contains what looks like another query parameter. It must arrive whole as
  // avid and leave kv4 empty. No banner load was reported, and the click pixel still goes out
  // within two seconds.
  BannerEvent.ReportAdClicked(Ad("A&kv4=1.2.3.4"));
  Pass(2s);
  EXPECT_THAT(Only("device_event")["event_meta"], IsEmpty());
  EXPECT_THAT(server_.Records("fraud_score"), SizeIs(1));
  Json click = server_.Records("click_pixel").at(0);
  EXPECT_EQ(click["avid"], "A&kv4=1.2.3.4");
  EXPECT_EQ(click.value("kv4", ""), "");
  EXPECT_EQ(click["kv1"], "320x50");
  EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(AdEvents, TheAdapterBridgePassesOnlyWhatTheSdkToldIt) {
  Start();
  DummyAdManager adapter;
  // Nothing calls the bridge directly: it listens to the adapter passed in, so it must exist
  // before the first callback.
  const AdEventsLogger bridge(adapter);
  const LogCapture log;
  MaxSdk::AdInfo late = Ad();
  late.FiredTime = "soon";
  // These four callbacks each lack something: an error given as text instead of a MaxAdError, no
  // ad info, a fired time that is not a time, and a reward without ad info. Each logs one error
  // and sends no summary.
  adapter.OnInterstitialAdFailedToLoaded({"unit", "-1"});
  adapter.OnInterstitialAdLoaded(AdSuccessEventArgs(std::make_shared<MaxAdInfo>(std::nullopt)));
  adapter.OnInterstitialAdLoaded(AdSuccessEventArgs(std::make_shared<MaxAdInfo>(late)));
  adapter.OnRewardedAdEarnedReward({.PlacementId = "unit"});
  EXPECT_THAT(log.Errors(), ElementsAre(StartsWith("TryProcessAdFailedEvent action: "),
                                        StartsWith("TryProcessAdNormalEvent action: "),
                                        StartsWith("TryProcessAdNormalEvent action: "), EndsWith("adUnitId: unit")));
  EXPECT_THAT(Sent("request_summary"), IsEmpty());

  const auto noFill = std::make_shared<MaxAdError>(MaxSdk::ErrorInfo{.Code = MaxSdk::ErrorCode::NoFill});
  adapter.OnInterstitialAdFailedToLoaded({"unit", noFill});
  adapter.OnInterstitialAdLoaded(AdSuccessEventArgs(std::make_shared<MaxAdInfo>(Ad())));
  EXPECT_THAT(Sent("request_summary"), SizeIs(2));
  // Still the four from before, so neither valid callback logged an error.
  EXPECT_THAT(log.Errors(), SizeIs(4));
}

TEST_F(AdEvents, InAutomaticTestModeItListensToTheSdkAndTellsTheTestCollector) {
  Start(/*manual=*/false, /*testMode=*/true);
  // The second start changes nothing: although it asks for manual mode without testing, the SDK's
  // callbacks are still heard and events still carry test_collector.
  Start();
  auto& sdk = Sdk<IMediationSdk>();
  sdk.Banner.OnAdLoaded("unit", Ad());
  Json impression = Only("ad_impression");
  EXPECT_EQ(impression["test_collector"], true);
  EXPECT_EQ(impression["event_meta"]["extra"]["adInfo.WaterfallInfo.Count"], "3");

  sdk.Interstitial.OnAdLoadFailed("other", {.Code = MaxSdk::ErrorCode::NoNetwork});
  // Index 1, because the banner's load gave the first summary. With no ad there is no revenue, and
  // ecpm is -1.
  EXPECT_EQ(JsonText(Sent("request_summary").at(1)["event_meta"]),
            R"({"ad_format":"interstitial","ecpm":-1.0,"placement_tagid":"other"})");

  // A banner's load counts as its impression, while an MRec's impression waits for the revenue
  // callback.
  sdk.MRec.OnAdLoaded("unit", Ad());
  EXPECT_THAT(Sent("ad_impression"), SizeIs(1));
  sdk.MRec.OnAdRevenuePaid("unit", Ad());
  EXPECT_EQ(Sent("ad_impression").at(1)["event_meta"]["ad_format"], "mrec");
}

TEST(AdEventParams, NamesNetworksAsTheCollectorDoes) {
  const std::pair<const char*, const char*> cases[] = {{"Google AdMob", "admob"},      {"DT Exchange", "inneractive"},
                                                       {"Liftoff Monetize", "vungle"}, {"Google Ad Manager", "dfp"},
                                                       {"Some Other", "some other"},   {"", ""}};
  // A name without a mapping is only put in lower case, and an empty one stays empty.
  for (const auto& [network, vendor] : cases) EXPECT_EQ(EventParamUtils::ConvertNetworkName(network), vendor);
}

}  // namespace
