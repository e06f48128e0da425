/*
 * Brings analytics events to the main thread and hands them to the observers, the event pipeline
 * and the outside services. Log and LogCommerce go through EventReporter, which shows the event to
 * observers, stamps it and then routes it by flags. The ad revenue and purchase reports call the
 * services directly, so they reach neither observers nor pipeline and carry no stamps.
 */
#include "services/analytics/Logger.h"

#include <cmath>

#include "core/Logging.h"
#include "platform/Text.h"
#include "services/analytics/pipeline/EsManager.h"
#include "services/device/Devices.h"
#include "services/device/MainThreadCommunicator.h"
#include "services/modules/SysModules.h"
#include "services/sdk/AnalyticsSdks.h"

namespace Analysis {
namespace {

struct Routes {
  bool toES = false;
  bool toAppsFlyer = false;
  bool toFirebase = false;
  bool toFlurry = false;
};

// A local static is built on first use, so an observer can be added during static initialisation
// too.
Signal<const std::string&, const Params&>& Observers() {
  static Signal<const std::string&, const Params&> observers;
  return observers;
}

/// At most 15 significant digits, and never an exponent.
std::string DecimalText(double value) {
  constexpr int kDigits = 15;
  // The logarithm of zero or of a non-finite number has no usable int value, so these leave first.
  if (value == 0 || !std::isfinite(value)) return Text::ToString(value);
  // For 0.00123 the logarithm's floor is -3, which gives 14 + 3 = 17 decimals; the trimmed text is
  // "0.00123". For 12.5 it is 1, which gives 13 decimals and "12.5".
  const int decimals = kDigits - 1 - static_cast<int>(std::floor(std::log10(std::abs(value))));
  // Without a decimal point the trimming below would eat real digits and turn 1000000000000000
  // into "1".
  if (decimals <= 0) return fmt::format("{:.0f}", value);
  return Text::TrimEnd(Text::TrimEnd(fmt::format("{:.{}f}", value, decimals), "0"), ".");
}

/// Stamps the common fields on an event and fans it out.
class EventReporter {
 public:
  static void Log(const std::string& name, Params params, Routes routes) {
    // Runs before the stamps are added, so observers see just the caller's fields.
    Observers()(name, params);
    params["version_code_t"] = AppInfo::VersionCode();
    // Taken when the event is routed, so an event from another thread carries a slightly later
    // time than its call.
    params["action_time"] = Clock::UnixMs();
    DoLogEvent(name, params, routes);
  }

 private:
  static void DoLogEvent(const std::string& name, Params& params, Routes routes) {
    // The pipeline comes first, so the other services also get the fields that it adds.
    if (routes.toES) Guarded("event pipeline", [&] { EsManager::Instance().LogEvent(name, params); });
    auto& modules = SysModules::Instance();
    // ToTextMap throws on a nested value. The failure is logged and the services further down miss
    // the event, but the pipeline has already been given it.
    try {
      if (routes.toFlurry) modules.Flurry().LogEvent(name, params.ToTextMap());
      if (routes.toAppsFlyer) modules.AppsFlyer().LogEvent(name, params.ToTextMap());
      if (routes.toFirebase) modules.FirebaseModule().LogEvent(name);
    } catch (const std::exception& failure) {
      Logging::Exception(failure);
    }
  }
};

}  // namespace

void Logger::Log(std::string_view name, Params params, bool toAppsFlyer, bool toFirebase, bool toFlurry) {
  // The name is copied because the task can run after the caller's text is gone.
  MainThreadCommunicator::ExecuteAsync([=, name = std::string(name), params = std::move(params)] {
    EventReporter::Log(name, params, {true, toAppsFlyer, toFirebase, toFlurry});
  });
}

void Logger::LogCommerce(std::string_view name, Params params, bool toAppsFlyer, bool toFirebase) {
  MainThreadCommunicator::ExecuteAsync([=, name = std::string(name), params = std::move(params)] {
    // The routes not named here stay false, which keeps the event from the pipeline and from
    // Flurry.
    EventReporter::Log(name, params, {.toAppsFlyer = toAppsFlyer, .toFirebase = toFirebase});
    Sdk<IFacebookEventsSdk>().LogAppEvent(name);
  });
}

void Logger::LogAppsFlyerAdRevenueEvent(std::string_view name, std::string_view currency, double revenue,
                                        Params adInfo) {
  // Merge replaces fields of the same name in adInfo. The revenue becomes text here, so that a
  // tiny amount is not sent with an exponent.
  adInfo.Merge({{"af_revenue", DecimalText(revenue)}, {"af_currency", currency}});
  MainThreadCommunicator::ExecuteAsync([name = std::string(name), adInfo = std::move(adInfo)] {
    SysModules::Instance().AppsFlyer().LogEvent(name, adInfo.ToTextMap());
  });
}

void Logger::LogFirebaseAdRevenueEvent(std::string_view currency, double revenue, Params adInfo) {
  adInfo.Merge({{"value", revenue}, {"currency", currency}});
  MainThreadCommunicator::ExecuteAsync([adInfo = std::move(adInfo)] {
    SysModules::Instance().FirebaseModule().LogEvent("ad_revenue_firebase", adInfo);
  });
}

void Logger::LogPurchase(float revenue, const Params& params) {
  // Converted before either report, so a nested value throws to the caller with nothing sent.
  const TextMap texts = params.ToTextMap();
  SysModules::Instance().AppsFlyer().LogEvent("af_purchase", texts);
  Sdk<IFacebookEventsSdk>().LogPurchase(revenue, "USD", texts);
}

void Logger::OnApplicationQuit() { EsManager::Instance().OnApplicationQuit(); }

void Logger::Observe(OwnerRef owner, Observer observer) { Observers().Add(std::move(owner), std::move(observer)); }

}  // namespace Analysis
