#pragma once

#include "core/Prelude.h"

/// Sends every paid impression to Firebase, and the sum of their revenue each time it has reached a cent.
class RoasZodaroReport : public Owner {
 public:
  struct Impression {
    /// "banner", "interstitial" or "rewardedvideo".
    std::string adFormat;
    std::string vendor;
    std::string adUnitIdentifier;
    /// In US dollars.
    double revenue = 0;
  };

  // TODO(ads): Init(IAdManager&): removes, then adds, listeners on its three revenue-paid events that call
  // OnAdRevenuePaid

  static void OnAdRevenuePaid(const Impression& impression);
  /// The revenue not yet reported as a sum.
  static float CurrentRevenue();
};
