/*
 * Declares an adapter that answers load and show requests from two maps of handles, without any ad
 * service. Load requests create a handle and raise no event; the `notify` operations raise the
 * events but leave the maps alone. A caller that wants the whole course of an ad must therefore
 * use both sides.
 */
#pragma once

#include <map>
#include <optional>

#include "ads/adapter/IAdManager.h"
#include "ads/policies/AutoRetryPolicy.h"

/// An adapter that needs no ad service: loads succeed at once and in silence, and nothing is displayed. A derived
/// adapter plays the service through the `notify` operations.
class DummyAdManager : public IAdManager, public Owner {
 public:
  static IAdManager& GetInstance();

  /// Sets up plain retries; OnSDKInited follows a tenth of a second later.
  void Init() override;
  void Update() override;

  // The pointer leads into the map and is valid until the unit is destroyed.
  const AdHandle* CreateOrGetInterstitial(const std::string& unit) override;
  void LoadInterstitial(const std::string& unit) override { CreateOrGetInterstitial(unit); }
  // True even for a unit without a handle, while ShowInterstitial needs one to answer true.
  bool IsInterstitialLoaded(const std::string&) const override { return true; }
  bool ShowInterstitial(const std::string& unit) override { return interstitials_.contains(unit); }
  // False when the unit had no handle; a second destroy of the same unit is harmless.
  bool DestroyInterstital(const std::string& unit) override { return interstitials_.erase(unit) > 0; }

  const AdHandle* CreateOrGetRewardedAd(const std::string& unit) override;
  void LoadRewardedAd(const std::string& unit) override { CreateOrGetRewardedAd(unit); }
  // Unlike the interstitial query, this needs an earlier load or create of the unit.
  bool IsRewardedAdLoaded(const std::string& unit) const override { return rewardedAds_.contains(unit); }
  bool ShowRewardedAd(const std::string& unit) override { return rewardedAds_.contains(unit); }
  bool DestroyRewardedAd(const std::string& unit) override { return rewardedAds_.erase(unit) > 0; }

  void LoadBanner(const std::string& unit) override;
  void ShowBanner(const std::string& unit) override;
  void HideBanner(const std::string& unit) override;
  void DestroyBanner(const std::string& unit) override;
  void DestroyAllBanner() override;

  void notifyInterstitalLoaded(const AdSuccessEventArgs& args) { OnInterstitialAdLoaded(args); }
  void notifyInterstitalClosed(const AdSuccessEventArgs& args) { OnInterstitialAdClosed(args); }
  // Only a code is given, so the message is empty and AdError is null.
  void notifyInterstitalLoadFailed(const std::string& unit) { OnInterstitialAdFailedToLoaded({unit, "-1"}); }
  void notifyRewardedAdLoaded(const AdSuccessEventArgs& args) { OnRewardedAdLoaded(args); }
  void notifyRewardedAdClosed(const AdSuccessEventArgs& args) { OnRewardedAdClosed(args); }
  void notifyRewardedAdLoadFailed(const std::string& unit) {
    OnRewardedAdFailedToLoaded({unit, "-1", "dummy load failed message"});
  }

 private:
  // A map keeps its elements in place as others come and go, which the handed-out handle pointers
  // depend on.
  std::map<std::string, AdHandle> interstitials_, rewardedAds_;
  // Empty until Init.
  std::optional<AutoRetryPolicy> loadPoliy_;
};
