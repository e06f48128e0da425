#include <gmock/gmock.h>

#include <thread>

#include "engine/Engine.h"
#include "platform/MessageLoop.h"
#include "platform/Prefs.h"
#include "save/DPlayData.h"
#include "save/LogDB.h"
#include "services/analytics/Logger.h"
#include "services/analytics/pipeline/EsManager.h"
#include "services/device/PlayerInfo.h"
#include "services/modules/AppsFlyerService.h"
#include "services/modules/DummyModules.h"
#include "services/modules/SysModules.h"
#include "services/sdk/AnalyticsSdks.h"
#include "standins/StandInLog.h"
#include "support/LogCapture.h"
#include "support/RealTables.h"
#include "support/TestServer.h"

using Analysis::Logger;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

std::vector<std::string> Column(const std::vector<Json>& entries, const char* name) {
  std::vector<std::string> values;
  for (const Json& entry : entries) values.push_back(entry.at(name));
  return values;
}

class EventPipeline : public testing::Test {
 protected:
  void SetUp() override { StartLoggedInPlayer(); }

  static void Log(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      Logger::Log(name);
      FinishBackgroundWork();
    }
  }

  static void Tick() {
    for (int frame = 0; frame < 51; ++frame) Engine::Step(100ms);
    FinishBackgroundWork();
  }

  std::vector<std::string> Collected() const { return Column(server_.Records("events"), "action_name"); }

  TestServer server_;
  LogDB rows_{"es_log_v2.db"};
};

}  // namespace

TEST_F(EventPipeline, UploadsEveryThirdEventWithThePlayersState) {
  EsManager::Instance().Init();
  Logger::Log("first", {{"score", 0.1f}, {"version_code_t", "mine"}});
  Log({"level_pass"});
  EXPECT_THAT(Collected(), IsEmpty());
  Log({"third"});

  ASSERT_THAT(Collected(), ElementsAre("first", "level_pass", "third"));
  const auto events = server_.Records("events");
  EXPECT_THAT(JsonText(events[0]), testing::StartsWith(R"({"score":0.1,"version_code_t":2000,"action_time":)"));
  EXPECT_EQ(events[0]["event_count"], 0);
  EXPECT_EQ(events[2]["event_count"], 2);
  EXPECT_EQ(events[0]["achieved_stage"], DPlayData::Instance().TopLevel());
  EXPECT_EQ(events[1]["achieved_stage"], DPlayData::Instance().TopLevel() - 1);
  EXPECT_EQ(events[0]["common"]["user_id"], PlayerInfo::Instance().GetUserId());
  EXPECT_EQ(rows_.Count(), 0);
}

TEST_F(EventPipeline, KeepsRowsUntilTheCollectorTakesOrRejectsThem) {
  Log({"oldest", "older", "newest"});
  EsManager::Instance().Init();
  for (const auto& [failure, rowsLeft] : {std::pair{"500", 3}, {"204", 3}, {"422", 2}, {"", 1}, {"", 0}}) {
    server_.Fail("events", failure);
    Tick();
    EXPECT_EQ(rows_.Count(), rowsLeft) << failure;
  }
  EXPECT_THAT(Collected(), ElementsAre("older", "oldest"));
}

TEST_F(EventPipeline, WithoutAServerTheOldestRowsGo) {
  for (int row = 0; row < 1005; ++row) {
    rows_.AddLog({.Data = std::to_string(row)});
    Clock::Advance(1ms);
  }
  AppSettings::SetServer("");
  EsManager::Instance().Init();
  Tick();
  EXPECT_EQ(rows_.Count(), 995);
  EXPECT_EQ(rows_.AquireLogs(1000).back().Data, "10");
}

TEST_F(EventPipeline, QuittingStoresQueuedEventsWhileTheServerHangs) {
  server_.Fail("events", "hang");
  EsManager::Instance().Init();
  for (const char* name : {"a", "b", "c"}) Logger::Log(name);
  EXPECT_FALSE(BackgroundWork::WaitUntilIdle(200ms));

  Logger::Log("close");
  Logger::OnApplicationQuit();
  MessageLoop::Shutdown();
  EXPECT_EQ(rows_.Count(), 2);
  EXPECT_THAT(rows_.AquireOneLog()->Data, testing::HasSubstr(R"("action_name":"close")"));
}

TEST_F(EventPipeline, FansOutByTheFlags) {
  SysModules::Instance().Init();
  Logger::Log("not_ready", {}, false, true, false);
  FinishBackgroundWork();
  std::jthread([] { Logger::Log("everywhere", {{"flag", true}}, true, true, true); }).join();
  FinishBackgroundWork();
  Logger::LogCommerce("milestone", {}, true, false);
  Logger::LogAppsFlyerAdRevenueEvent("revenue", "USD", 0.00001234);
  Logger::LogFirebaseAdRevenueEvent("USD", 0.5, {{"flag", true}, {"count", 2}});
  const LogCapture log;
  Logger::Log("nested", {{"list", Analysis::Value::Nested{"[1]"}}}, true, true, true);
  FinishBackgroundWork();

  const auto flurry = StandInLog::Read("flurry", "event");
  const auto appsFlyer = StandInLog::Read("appsflyer", "event");
  const auto firebase = StandInLog::Read("firebase", "event");
  ASSERT_THAT(Column(flurry, "name"), ElementsAre("everywhere"));
  ASSERT_THAT(Column(appsFlyer, "name"), ElementsAre("everywhere", "milestone", "revenue"));
  ASSERT_THAT(Column(firebase, "name"), ElementsAre("everywhere", "ad_revenue_firebase"));
  EXPECT_THAT(Column(StandInLog::Read("facebook"), "name"), ElementsAre("milestone"));
  EXPECT_EQ(flurry[0]["params"]["flag"], "True");
  EXPECT_EQ(flurry[0]["params"]["event_count"], "1");
  EXPECT_EQ(JsonText(appsFlyer[2]["params"]), R"({"af_revenue":"0.00001234","af_currency":"USD"})");
  EXPECT_EQ(JsonText(firebase[0]["params"]), "{}");
  EXPECT_EQ(JsonText(firebase[1]["params"]), R"({"count":2,"value":0.5,"currency":"USD"})");
  EXPECT_EQ(log.Errors().size(), 1u);
  EXPECT_THAT(rows_.AquireOneLog()->Data, testing::HasSubstr(R"("list":[1])"));
}

TEST_F(EventPipeline, AFailingFieldSourceCostsOnlyThePipelineRoute) {
  struct BrokenAttribution : DummyAppsFlyerService {
    const ConversionData& GetConversionData() const override { throw std::runtime_error("no attribution"); }
  };
  auto& modules = SysModules::Instance();
  modules.Init();
  modules.SetAppsFlyer(std::make_unique<BrokenAttribution>());
  const LogCapture log;
  Log({"lost"});
  modules.SetAppsFlyer(std::make_unique<DummyAppsFlyerService>());
  Log({"kept"});
  EXPECT_THAT(log.Errors(), ElementsAre(testing::HasSubstr("no attribution")));
  EXPECT_THAT(Column(StandInLog::Read("flurry", "event"), "name"), ElementsAre("lost", "kept"));
  EXPECT_EQ(rows_.Count(), 1);
}

TEST_F(EventPipeline, FirebaseGetsNothingBeforeItIsReady) {
  Logger::Log("early", {}, false, /*toFirebase=*/true);
  Logger::LogFirebaseAdRevenueEvent("USD", 0.5);
  EXPECT_THAT(StandInLog::Read("firebase", "event"), testing::IsEmpty());
}

TEST(FlurryService, WarnsOnlyOfAnEventThatWasRefused) {
  using Status = IFlurrySdk::Status;
  struct Answering : IFlurrySdk {
    void Start(const Options&) override {}
    Status LogEvent(const std::string&, const Analysis::TextMap&) override { return status; }
    Status status{};
  };
  auto& sdk = SdkSlot<IFlurrySdk>::Replace<Answering>();
  std::vector<std::string> lines;
  platform::Log::SetSink([&](LogLevel, std::string_view text) { lines.emplace_back(text); });
  for (const Status status : {Status::Recorded, Status::LoggingDelayed, Status::ParamsCountExceeded}) {
    sdk.status = status;
    SysModules::Instance().Flurry().LogEvent("name", "key", nullptr);
  }
  platform::Log::SetSink({});
  EXPECT_THAT(lines, ElementsAre("LogEvent(name,{[key, null]}) failed, status=3"));
}

TEST_F(EventPipeline, NamesTheChannelFromTheStoredAttribution) {
  SysModules::Instance().Init();
  const std::pair<const char*, const char*> cases[] = {
      {R"({"media_source": "x", "is_fb": true})", "x"},
      {R"({"af_status": "Organic", "utm_source": "x"})", "organic"},
      {R"({"af_status": "organic", "utm_source": "x", "utm_medium": "y"})", "x_y"},
      {R"({"is_fb": true})", "Facebook Ads"},
      {"error: no network", "unknown"}};
  for (const auto& [stored, channel] : cases) {
    Prefs::SetString(AppsFlyerService::APPSFLYER_CONVERSIONDATA_KEY, stored);
    SysModules::Instance().AppsFlyer().Init();
    EsManager::Instance().OnLogInfoChanged();
    EXPECT_EQ(EsManager::Instance().CommonParams().at("media_source").ToText(), channel);
  }
  EXPECT_THAT(StandInLog::Read("appsflyer", "request_conversion_data"), IsEmpty());
}

TEST_F(EventPipeline, TheFirstAttributionAndFetchedTagsReachTheCommonParameters) {
  AppSettings::Set("standins.conversion_data", {{"media_source", "first"}, {"af_c_id", 7}});
  AppSettings::Set("standins.engine_config", {{"abtest_tags_a", "blue"}, {"abtest_tags_b", ""}, {"other", "red"}});
  Log({"before"});
  SysModules::Instance().Init();
  SysModules::Instance().Load();
  FinishBackgroundWork();
  SysModules::Instance().AppsFlyer().UpdateConversionData(R"({"media_source": "second"})");

  const auto& common = EsManager::Instance().CommonParams();
  EXPECT_EQ(common.at("media_source").ToText(), "first");
  EXPECT_EQ(common.at("campaignId").ToText(), "7");
  EXPECT_EQ(common.at("abtest_tags").ToText(), "blue");
}
