#pragma once

#include <chrono>
#include <string>

#include "ads/AdTypes.h"
#include "ads/adapter/AdEventArgs.h"
#include "platform/Clock.h"
#include "platform/Signal.h"
#include "services/modules/Modules.h"

/// Stands for an ad unit in an adapter that keeps its own ads.
struct AdHandle {
  std::string PlacementId;
};

/// The ad layer's way to an ad service: it loads and shows ads by unit id, and reports what becomes of them. The game
/// itself asks `GameAdManager`. Main thread only.
class IAdManager : public IModule {
 public:
  using AdSignal = Signal<const AdSuccessEventArgs&>;
  using FailureSignal = Signal<const AdFailedToLoadEventArgs&>;
  /// With the ad unit id.
  using UnitSignal = Signal<const std::string&>;

  /// Null in an adapter whose ads live in the service.
  virtual const AdHandle* CreateOrGetInterstitial(const std::string& unit) { return nullptr; }
  /// Does nothing while an ad of the unit is ready or on its way.
  virtual void LoadInterstitial(const std::string& unit) = 0;
  virtual bool IsInterstitialLoaded(const std::string& unit) const = 0;
  /// True when a show was started.
  virtual bool ShowInterstitial(const std::string& unit) = 0;
  virtual bool DestroyInterstital(const std::string& unit) { return true; }

  // The same for rewarded ads.
  virtual const AdHandle* CreateOrGetRewardedAd(const std::string& unit) { return nullptr; }
  virtual void LoadRewardedAd(const std::string& unit) = 0;
  virtual bool IsRewardedAdLoaded(const std::string& unit) const = 0;
  virtual bool ShowRewardedAd(const std::string& unit) = 0;
  virtual bool DestroyRewardedAd(const std::string& unit) { return true; }

  /// A refresh by hand.
  virtual void LoadBanner(const std::string& unit) = 0;
  /// Creates the unit's banner first, if need be.
  virtual void ShowBanner(const std::string& unit) = 0;
  virtual void HideBanner(const std::string& unit) = 0;
  virtual void DestroyBanner(const std::string& unit) = 0;
  virtual void DestroyAllBanner() = 0;

  /// Every frame.
  virtual void Update() {}
  /// Chooses again which policy drives the reloads.
  virtual void SetupOptPolicyMode() {}

  Signal<> OnSDKInited;

  UnitSignal OnInterstitialAdWillLoad;
  FailureSignal OnInterstitialAdFailedToLoaded;
  AdSignal OnInterstitialAdLoaded, OnInterstitialAdOpened, OnInterstitialAdClosed, OnInterstitialAdClicked,
      OnInterstitialAdLeavingApplication, OnInterstitialAdRevenuePaid;

  UnitSignal OnRewardedAdWillLoad;
  FailureSignal OnRewardedAdFailedToLoaded, OnRewardedAdFailedToShow;
  AdSignal OnRewardedAdLoaded, OnRewardedAdOpened, OnRewardedAdClicked, OnRewardedAdClosed,
      OnRewardedAdLeavingApplication, OnRewardAdRevenuePaid;
  Signal<const Reward&> OnRewardedAdEarnedReward;

  FailureSignal OnBannerAdFailedEvent;
  /// OnBannerAdLoaded comes again at every refresh.
  AdSignal OnBannerAdLoaded, OnBannerAdClickedEvent, OnBannerAdExpandedEvent, OnBannerAdCollapsedEvent,
      OnBannerAdRevenuePaid;

 protected:
  /// The remote pause between a failed load and the next try.
  static Seconds LoadFailedRetryInterval(std::chrono::milliseconds fallback);
};
