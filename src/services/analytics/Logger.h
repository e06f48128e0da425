#pragma once

#include "core/Prelude.h"
#include "services/analytics/Params.h"

namespace Analysis {

/// The one entry through which the game reports analytics events. Safe on any thread: on the main thread an event has
/// been routed when the call returns, from another it is routed in the next frame.
///
///     Analysis::Logger::Log("hint_click", {{"level", level}, {"type", "rocket"}});
class Logger {
 public:
  /// Reports to the event pipeline and to the flagged services. Firebase gets the name alone.
  static void Log(std::string_view name, Params params = {}, bool toAppsFlyer = false, bool toFirebase = false,
                  bool toFlurry = true);
  /// Reports a milestone to Facebook and the flagged services, but not to the pipeline.
  static void LogCommerce(std::string_view name, Params params, bool toAppsFlyer, bool toFirebase);
  static void LogAppsFlyerAdRevenueEvent(std::string_view name, std::string_view currency, double revenue,
                                         Params adInfo = {});
  static void LogFirebaseAdRevenueEvent(std::string_view currency, double revenue, Params adInfo = {});
  /// Reports a purchase, in US dollars, to AppsFlyer and Facebook, on the calling thread.
  static void LogPurchase(float revenue, const Params& params);

  /// Stores the events that are still queued. The session's "close" event comes first.
  static void OnApplicationQuit();

  using Observer = std::function<void(const std::string& name, const Params& params)>;
  /// Shows tests and tools every event of Log and LogCommerce as its caller gave it, on the main thread.
  static void Observe(OwnerRef owner, Observer observer);
};

}  // namespace Analysis
