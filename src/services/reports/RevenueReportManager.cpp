/*
 * Turns ad revenue into milestone events. A paid ad reaches OnAdRevenueBack through the listeners
 * of SetAdManager, is added to the stored total, and the new total goes to TryReport, which holds
 * it against the milestones that UpdateConfig read. The totals live in DRevenueReport and outlast
 * a change of configuration, while the milestones are held in memory and replaced at every
 * UpdateConfig.
 */
#include "services/reports/RevenueReportManager.h"

#include <regex>

#include "ads/adapter/IAdManager.h"
#include "config/topics/QvConfigManager.h"
#include "core/Logging.h"
#include "platform/Text.h"
#include "save/ADataPersistance.h"
#include "services/analytics/Logger.h"
#include "services/device/NativeCaller.h"
#include "services/device/PlayerInfo.h"

namespace {

class DRevenueReport : public ADataPersistanceSingleton<DRevenueReport> {
 public:
  DRevenueReport() : ADataPersistanceSingleton("DRevenueReport") {}

  /// In US dollars.
  STORED_VALUE(double, HaveGotRevenue, "HaveGotRevenue");

  /// Gives the new total.
  double AddGetRevenue(double revenue) {
    SetHaveGotRevenue(HaveGotRevenue() + revenue);
    return HaveGotRevenue();
  }
  /// The total at which a milestone last reported.
  double GetLastConfigReportRevenue(const std::string& name) const { return GetData(kLastReport + name, 0.0); }
  void SetLastConfigReportRevenue(const std::string& name, double total) { SaveData(kLastReport + name, total); }

 private:
  // The milestone's name completes the key, so each milestone has its own mark. One that is
  // renamed in the configuration starts again from 0, and the whole total so far counts towards
  // its first report.
  static constexpr const char* kLastReport = "LastReportRevenue_";
};

/// Throws for anything but a number or its text.
double ToNumber(const Json& value) {
  if (value.is_number()) return value.get<double>();
  // A value that is neither number nor text, such as null, already throws in get; text that is no
  // number falls through to the throw below. UpdateConfig catches both.
  if (const auto number = Text::ParseDouble(value.get<std::string>())) return *number;
  throw std::invalid_argument("a number was expected");
}

// Throws when "country" is absent or not an object, or when one amount is unreadable, so a single
// bad amount drops the whole milestone. Keys are kept as written and must be in upper case to
// match the country that TryReport looks up.
OrderedMap<std::string, double> ReadThresholds(const Json& entry) {
  OrderedMap<std::string, double> thresholds;
  for (const auto& [country, dollars] : entry.at("country").get_ref<const Json::object_t&>()) {
    thresholds[country] = ToNumber(dollars);
  }
  return thresholds;
}

/// 0 when there is none.
double ThresholdFor(const OrderedMap<std::string, double>& thresholds, std::string_view country) {
  for (const std::string_view key : {country, std::string_view("normal")}) {
    // A 0 counts as absent: with US at 0 and "normal" at 0.5, a player in the US gets 0.5.
    if (const double* dollars = thresholds.Find(key); dollars && *dollars != 0) return *dollars;
  }
  return 0;
}

// Sends two events: a general one that carries the milestone's name as a parameter, and one that
// has the milestone's name as its own.
void ReportRevenue(const std::string& name) {
  RevenueReportManager::Log("已上报 " + name);
  Analysis::Logger::Log("revenue_event_general", {{"event_name", name}});
  Analysis::Logger::LogCommerce(name, {}, /*toAppsFlyer=*/true, /*toFirebase=*/true);
}

}  // namespace

void RevenueReportManager::SetAdManager(IAdManager& adManager) {
  // Must come before the new listeners are added, because they share the owner that it renews.
  TearDownAdManagerListener();
  for (auto* paid :
       {&adManager.OnBannerAdRevenuePaid, &adManager.OnInterstitialAdRevenuePaid, &adManager.OnRewardAdRevenuePaid}) {
    paid->Add(&listening_, [this](const AdSuccessEventArgs& args) { OnAdRevenueBack(args.AdInfo->Revenue()); });
  }
}

void RevenueReportManager::UpdateConfig() {
  static const std::regex kMilestoneName(R"(([0-9a-zA-Z]+)_\d+_\d+)");
  // Cleared before the configuration is looked at, so without one no milestone stays live.
  reportConfigs_.clear();
  const auto config = QvConfigManager::Instance().GetRevenueReportConfig();
  if (!config) return;
  for (const auto& [name, entry] : config->items()) {
    // The whole name must match: "abc_1_20" is taken, while "abc_1" is passed over without an
    // error.
    if (!std::regex_match(name, kMilestoneName)) continue;
    try {
      // The values follow the order of the struct's fields, as does the unpacking in TryReport. A
      // missing "time" becomes 0. Both readers run before push_back, so a failure leaves no
      // half-read milestone and the loop goes on with the next.
      reportConfigs_.push_back({name, Text::RoundToInt(ToNumber(entry.value("time", Json(0)))), ReadThresholds(entry)});
    } catch (const std::exception& failure) {
      Logging::Error(failure, "The revenue milestone {} is malformed", name);
    }
  }
}

void RevenueReportManager::OnAdRevenueBack(double revenue) {
  Log(fmt::format("当前广告收益： {}", revenue));
  TryReport(DRevenueReport::Instance().AddGetRevenue(revenue));
}

void RevenueReportManager::Log(std::string_view text) {
  Logging::Debug("{0} - RevenueReport - {1}", Clock::UnixSeconds(), text);
}

void RevenueReportManager::TryReport(double currentRevenue) {
  if (currentRevenue <= 0) return;
  auto& stored = DRevenueReport::Instance();
  const double minutes = TotalMinutes(DateTime::Now() - PlayerInfo::Instance().FirstOpenTime());
  const std::string country = Text::ToUpper(NativeCaller::GetLocalCountry());
  for (const auto& [name, time, thresholds] : reportConfigs_) {
    // The end is exclusive: with a time of 60, the milestone is live at 59.9 minutes and over at
    // 60.
    if (minutes >= time) {
      Log(fmt::format("{0}距离第一次登录时间:{1},当前Config最大时间:{2}", name, minutes, time));
      continue;
    }
    Log(fmt::format("距离第一次登录时间:{0},当前Config最大时间:{1}", minutes, time));
    const double threshold = ThresholdFor(thresholds, country);
    if (threshold == 0) return;
    const double last = stored.GetLastConfigReportRevenue(name);
    // Growth is measured from the total at the last report, not from a multiple of the threshold.
    // With a threshold of 0.5, a total of 0.6 reports and is stored; the next report needs more
    // than 1.1. Growth of exactly the threshold is not enough.
    if (currentRevenue > threshold && currentRevenue - last > threshold) {
      Log(fmt::format("上报{0},国家:{1},当前收益:{2},需要收益:{3},上次收益:{4}", name, country, currentRevenue,
                      threshold, last));
      ReportRevenue(name);
      stored.SetLastConfigReportRevenue(name, currentRevenue);
    } else {
      Log(fmt::format("{0}未上报,当前收益:{1},需要上报收益:{2},上次上报收益:{3}", name, currentRevenue, threshold,
                      last));
    }
  }
}
