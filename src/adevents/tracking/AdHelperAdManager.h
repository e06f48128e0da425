#pragma once

#include "adevents/AdEventTypes.h"
#include "services/sdk/MediationSdk.h"

namespace quillet::helper {

/// An ad between its load and its close. Each time is 0 until that step happens.
struct WrapAd {
  MaxSdk::AdInfo adInfo;
  AdFormat adFormat;
  /// Shared by all events of this ad.
  std::string requestId;
  int64_t loadedTime = 0;
  int64_t displayedTime = 0;
  int64_t firstClickTime = 0;
  int64_t clickedTime = 0;
  int64_t rewardedTime = 0;
  int64_t adReturnTime = 0;

  /// The ad's information is complete only now, when it has a placement.
  void SetDisplayed(const MaxSdk::AdInfo& shown, int64_t time);
  void SetClicked(int64_t time);
  void SetRewarded(int64_t time);
};

/// The live ads. Serial thread only; what it hands out is good until the next ad is added or removed.
class AdHelperAdManager {
 public:
  /// Banners are never reported closed, so the oldest ads of a format give way.
  static constexpr size_t kMostAdsOfAFormat = 100;

  static WrapAd& AddAd(const MaxSdk::AdInfo& adInfo, AdFormat format, int64_t loadedTime);
  /// The newest ad with the same unit, network, network placement and revenue.
  static WrapAd* FindAd(const MaxSdk::AdInfo& adInfo, AdFormat format);
  /// Empty for an ad that is not tracked.
  static std::string GetAdRequestId(const MaxSdk::AdInfo& adInfo, AdFormat format);
  static void RemoveAd(const MaxSdk::AdInfo& adInfo, AdFormat format);
  /// The oldest clicked ad, looking at the formats in the order in which they were first tracked.
  static WrapAd* FindClickedAd();
};

/// The latest ad chance of each placement. Serial thread only.
class AdHeplerChanceUtils {
 public:
  static void RecordChance(const std::string& chanceName, const std::string& placement);
  /// Empty when there was none.
  static std::string GetAdChance(const std::string& placement);
};

}  // namespace quillet::helper
