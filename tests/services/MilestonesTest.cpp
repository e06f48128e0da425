#include <gmock/gmock.h>

#include "config/topics/QvConfigManager.h"
#include "platform/Json.h"
#include "platform/SystemInfo.h"
#include "services/device/PlayerInfo.h"
#include "services/reports/CommerceEventReport.h"
#include "services/reports/RevenueReportManager.h"
#include "services/reports/RoasZodaroReport.h"
#include "standins/StandInLog.h"
#include "support/AnalyticsCapture.h"
#include "support/LocalClock.h"
#include "support/LogCapture.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Milestones : public testing::Test {
 protected:
  void SetUp() override {
    SetLocalTime(DateTime(2027, 1, 4, 10));
    SystemInfo::SetLocale("en_US");
    PlayerInfo::Instance().Login();
  }

  AnalyticsCapture events_;
  CommerceEventReport report_;
};

}  // namespace

TEST_F(Milestones, AnActivityReportsAtItsExactCountsOnceLoaded) {
  report_.TriggerEvent(CommerceEvent::AnyHint, 1);
  report_.Load();
  for (int hint = 1; hint <= 6; ++hint) report_.TriggerEvent(CommerceEvent::AnyHint, 1);
  EXPECT_THAT(events_.Names(), ElementsAre("any_hint_2", "roas_event_general", "any_hint_5", "roas_event_general"));
  EXPECT_EQ(CommerceEventReport::EventCount(CommerceEvent::AnyHint), 6);
}

TEST_F(Milestones, AnActivityReportsOnlyWithinItsHours) {
  report_.Load();
  Clock::Advance(168h);
  report_.TriggerEvent(CommerceEvent::NewBieLogin7Day, 2);
  Clock::Advance(1h);
  report_.TriggerEvent(CommerceEvent::NewBieLogin7Day, 1);
  EXPECT_THAT(events_.Of("roas_event_general"), ElementsAre(R"({"event_name":"new_login_7day_2"})"));
}

TEST_F(Milestones, MalformedEntriesAreSkipped) {
  const LogCapture log;
  QvConfigManager::Instance().UseLocalValues(R"({
    "RoasEventsConfig": {"roas_event_config": {
      "any_iap_1": {"count": "many", "hours_after_install": 9}, "ANY_IAP_1": {"count": 1, "hours_after_install": 9},
      "any_iap_3": 3, "any_iap_2": {"count": "2", "hours_after_install": 9}}},
    "RevenueReportEventsConfig": {"revenue_event_config": {
      "bad_1_1": {"time": 9, "country": {"US": "lots"}}, "good_1_1": {"time": 9, "country": {"normal": 0.1}},
      "stop_1_1": {"time": 9, "country": {}}, "after_1_1": {"time": 9, "country": {"normal": 0.1}}}}})");
  report_.Load();
  for (int purchase = 1; purchase <= 3; ++purchase) report_.TriggerEvent(CommerceEvent::AnyIAP, 1);
  RevenueReportManager::Instance().OnAdRevenueBack(1);
  EXPECT_THAT(events_.Names(), ElementsAre("any_iap_2", "roas_event_general", "revenue_event_general", "good_1_1"));
  EXPECT_THAT(log.Errors(), testing::Not(IsEmpty()));
}

TEST_F(Milestones, RevenueReportsEachTimeItGrowsByTheCountrysThresholdOnTheFirstDay) {
  for (const auto& [revenue, reports] : {std::pair{0.05, 0u}, {0.02, 1u}, {0.05, 1u}, {0.02, 2u}}) {
    RevenueReportManager::Instance().OnAdRevenueBack(revenue);
    EXPECT_EQ(events_.Of("revenue_24_30").size(), reports);
  }
  Clock::Advance(24h);
  RevenueReportManager::Instance().OnAdRevenueBack(1);
  EXPECT_EQ(events_.Of("revenue_24_30").size(), 2u);
}

TEST_F(Milestones, ImpressionsAddUpToACent) {
  for (const double revenue : {0.004, -1.0, 0.004, 0.004}) {
    RoasZodaroReport::OnAdRevenuePaid({.adFormat = "banner", .revenue = revenue});
  }
  const auto sent = StandInLog::Read("firebase", "event");
  ASSERT_EQ(sent.size(), 9u);
  EXPECT_EQ(sent.back()["name"], "Total_Ads_Revenue_001");
  EXPECT_NEAR(sent.back()["params"]["value"].get<double>(), 0.012, 1e-6);
  EXPECT_EQ(RoasZodaroReport::CurrentRevenue(), 0);
}
