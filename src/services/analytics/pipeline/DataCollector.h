#pragma once

#include "services/analytics/Params.h"

/// Gathers the facts that travel with the pipeline's events. Main thread only.
class DataCollector {
 public:
  /// The app, the device, the user, the product, the ad ids and the attribution channel.
  static Analysis::Params BuildCommonParams();
  /// Set "event_id" and "timestamp", and give what they set.
  static std::string AppendEventId(Analysis::Params& event);
  static std::string AppendTimestamp(Analysis::Params& event);

  /// "iOS", "Android" or "Desktop".
  static std::string OS();
  static std::string TimeZoneId();
  static std::string Language();
  /// "unknown" when the device names none.
  static std::string Country();
};
