#pragma once

#include "adevents/AdEventTypes.h"
#include "services/sdk/MediationSdk.h"

namespace quillet::helper {

/// The library's dealings with the ad-fraud scoring service.
class PixalateUtils {
 public:
  /// Loads the stored score. Without one it asks the service, at most three times in a run; a score never expires.
  static void TryRequestProbabilityFromPixalate();
  /// The probability that this device commits fraud, once known. Any thread.
  static std::optional<float> GetPreBidScore();
  /// Calls the click pixel once, whatever comes of it. Serial thread only.
  static void ReportClickForPixalate(const MaxSdk::AdInfo& adInfo, AdFormat format);
};

}  // namespace quillet::helper
