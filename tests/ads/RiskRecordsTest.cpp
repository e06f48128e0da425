/*
 * Checks the records that AdUploadHandler makes from ad events and uploads, down to single
 * durations, and what remains of them when servers fail. Handler calls follow the life of an ad,
 * as durations are measured from an earlier step. Uploads run in the background, so results are
 * read after that work is done. The last fixture launches the game against servers that hold their
 * requests and reads the saved queues after shutdown.
 */
#include "AdsFixture.h"
#include "adevents/upload/AdHelperEventInfoDB.h"
#include "ads/risk/AdUploadHandler.h"
#include "save/DIVTPrevention.h"
#include "support/TestServer.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

constexpr int64_t kStart = 1'800'000'000'000;

class RiskRecords : public testing::Test {
 protected:
  void SetUp() override {
    Clock::StartStepped(kStart);
    UseShippedRemoteValues();
  }

  // Moves the clock first and then builds the ad, so FiredTime is the moment of the event. As an
  // argument it runs before the handler is entered, so the handler sees the later time too.
  static AdSuccessEventArgs AdAfter(std::chrono::milliseconds time) {
    Clock::Advance(time);
    return AdSuccessEventArgs(std::make_shared<MaxAdInfo>(MaxSdk::AdInfo{.NetworkName = "Google AdMob",
                                                                         .NetworkPlacement = "p7",
                                                                         .Revenue = 0.25,
                                                                         .FiredTime = std::to_string(Clock::UnixMs()),
                                                                         .RequestId = "request",
                                                                         .UniqueId = "unique"}));
  }

  /// The meta of each accepted record of that name.
  std::vector<Json> Metas(std::string_view name) const {
    FinishBackgroundWork();
    std::vector<Json> metas;
    for (const Json& record : server_.Records("risk_events")) {
      if (record["vd_ad_common_event_name"] == name) metas.push_back(record["vd_ad_common_event_meta"]);
    }
    return metas;
  }

  TestServer server_;
  AnalyticsCapture events_;
  AdUploadHandler handler_;
};

TEST_F(RiskRecords, TimeEachStepOfARewardedAd) {
  constexpr AdType kType = AdType::Reward;
  // The steps fall at 0, 500, 600, 1400 and 30600 ms. The click is 800 after the opening and the
  // reward 30000; the impression spans load to opening but has duration 0. Revenue of 0.25 for one
  // show gives an eCPM of 250.
  handler_.OnAdWillLoad(kType);
  handler_.OnAdLoaded(kType, AdAfter(500ms));
  handler_.OnAdChance("shop", kType);
  handler_.OnAdOpened(kType, "shop", AdAfter(100ms));
  handler_.OnAdClicked(kType, "shop", AdAfter(800ms));
  handler_.OnAdClosed(kType, AdAfter(29'200ms), "shop", true);

  const auto withAd = [](std::string_view details) {
    return ElementsAre(Json::parse(fmt::format(
        R"({{"vd_ad_ad_chance_name": "shop", "vd_ad_ad_format": "rewardedvideo", "vd_ad_vendor": "admob",
             "vd_ad_id": "p7", {}, "vd_ad_ecpm": 250}})",
        details)));
  };
  EXPECT_THAT(Metas("ad_impression"),
              withAd(R"("vd_ad_start_time": 1800000000500, "vd_ad_end_time": 1800000000600, "vd_ad_duration": 0)"));
  EXPECT_THAT(Metas("ad_click"), withAd(R"("vd_ad_duration": 800)"));
  EXPECT_THAT(Metas("ad_reward"), withAd(R"("vd_ad_duration": 30000, "vd_ad_ad_finish": 1)"));
  EXPECT_EQ(Metas("request_summary").at(0)["vd_ad_request_list"][0]["vd_ad_duration"], 500);
  for (const Json& record : server_.Records("risk_events")) {
    EXPECT_EQ(record["vd_ad_common_placement_name"], "Reward");
    // OnAdChance is given no ad, so its record is the one without a request id.
    EXPECT_EQ(record.contains("vd_ad_common_request_id"), record["vd_ad_common_event_name"] != "ad_chance");
  }
  // The same click also goes to the five-minute pool, stamped 500 + 100 + 800 = 1400 ms after the
  // start.
  EXPECT_THAT(DIVTPrevention::Instance().FiveMinAdPool(), ElementsAre("1800000001400_1_1_0_admob_request"));
}

TEST_F(RiskRecords, AFailedLoadEndsNow) {
  handler_.OnAdWillLoad(AdType::Interstitial);
  Clock::Advance(700ms);
  handler_.OnAdFailedToLoaded(AdType::Interstitial, {"unit", "NoFill"});
  EXPECT_THAT(Metas("request_summary"), ElementsAre(Json::parse(R"({"vd_ad_ad_format": "interstitial",
    "vd_ad_request_list": [{"vd_ad_ad_format": "interstitial", "vd_ad_duration": 700, "vd_ad_load_result": "NoFill"}]})")));
  EXPECT_THAT(events_.Names(), IsEmpty());
}

TEST_F(RiskRecords, EachWholeTripOutOfTheGameIsAReturn) {
  // Two lists joined by an underscore: times of return, then times of leaving, matched by
  // position. 5000 - 1000 = 4000 and 9000 - 2000 = 7000, with 9500 left over. In the last string 3
  // - 1 = 2 counts, and nothing from the unreadable x onwards does. One list or three give no
  // return.
  for (const char* trips : {"", "5000", "1_2_3", "5000,9000,9500_1000,2000", "3,x,5_1,1,1"}) {
    handler_.OnAdReturn("shop", *AdAfter(0ms).AdInfo, AdType::Banner, trips);
  }
  std::vector<int> durations;
  for (const Json& meta : Metas("ad_return")) durations.push_back(meta["vd_ad_duration"]);
  EXPECT_THAT(durations, testing::UnorderedElementsAre(4000, 7000, 2));
  EXPECT_THAT(DIVTPrevention::Instance().FiveMinAdPool(), SizeIs(3));
}

TEST_F(RiskRecords, TheNewestThreeHundredOutlastAnOutage) {
  Network::SetReachable(false);
  // Chances 0 to 304 and then online make 306. Keeping 300 drops 0 to 5, and the newest is
  // uploaded first, so online leads and 6 ends the list.
  for (int chance = 0; chance < 305; ++chance) handler_.OnAdChance(std::to_string(chance), AdType::Banner);
  FinishBackgroundWork();
  Network::SetReachable(true);
  handler_.OnAdChance("online", AdType::Banner);

  auto metas = Metas("ad_chance");
  ASSERT_THAT(metas, SizeIs(300));
  EXPECT_EQ(metas.front()["vd_ad_ad_chance_name"], "online");
  EXPECT_EQ(metas.back()["vd_ad_ad_chance_name"], "6");
}

TEST_F(RiskRecords, TheDeviceIsReportedOnceADayWhateverComesOfIt) {
  const auto start = [] {
    EventCenter::Send(EventKeys::EventTryUploadDeviceInfo);
    FinishBackgroundWork();
  };
  server_.Fail("risk_devices", "500");
  start();
  // The failed try has already used up the day, so this start sends nothing; the next report comes
  // 24 hours later.
  server_.Fail("risk_devices", "");
  start();
  EXPECT_THAT(events_.Of("risk_devides_upload_fail"), SizeIs(1));
  EXPECT_THAT(server_.Records("risk_devices"), IsEmpty());
  Clock::Advance(24h);
  start();
  EXPECT_THAT(server_.Records("risk_devices"), SizeIs(1));
}

class HangingServers : public AdsFixture {
 protected:
  TestServer server_;
};

TEST_F(HangingServers, HoldUpNeitherFramesNorQuittingAndLoseNothing) {
  for (const char* service : {"events", "ad_events", "risk_events", "risk_devices", "risk_status", "fraud_score",
                              "click_pixel", "ip_lookup"}) {
    server_.Fail(service, "hang");
  }
  Launch(20);
  Preload();
  // A frame that waited for a request would go on only once it had timed out; the servers hold them for good.
  ASSERT_TRUE(PlayInterstitial());
  EXPECT_FALSE(platform::BackgroundWork::WaitUntilIdle(std::chrono::milliseconds(0))) << "the requests still hang";
  // Has to return although the requests still hang; the rows read below are what the queues hold
  // once the game has quit.
  Boot::Shutdown();

  std::vector<std::string> adEvents;
  for (const auto& row : quillet::helper::AdHelperEventInfoDB::Instance().ReadAll()) adEvents.push_back(row.EventData);
  const auto rowsOf = [](const char* queue) {
    std::vector<std::string> rows;
    for (const auto& row : LogDB(queue).AquireLogs(1000)) rows.push_back(row.Data);
    return rows;
  };
  EXPECT_THAT(adEvents, Contains(HasSubstr("ad_impression")));
  EXPECT_THAT(adEvents, Contains(HasSubstr("session_duration_event")));
  EXPECT_THAT(rowsOf("log_risk_v1.db"), Contains(HasSubstr("ad_impression")));
  EXPECT_THAT(rowsOf("es_log_v2.db"), Contains(HasSubstr(R"("action_name":"close")")));
}

}  // namespace
