#pragma once

#include "core/Prelude.h"

class IAdManager;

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

  /// Listens to what its ads earn, in place of any earlier one.
  void Init(IAdManager& adManager);

  static void OnAdRevenuePaid(const Impression& impression);
  /// The revenue not yet reported as a sum.
  static float CurrentRevenue();
  /// Ignores a negative one.
  static void RecordRevenue(double revenue);
  static void ClearRevenue();
};
