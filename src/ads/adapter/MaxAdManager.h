#pragma once

#include <optional>
#include <set>
#include <vector>

#include "ads/adapter/IAdManager.h"
#include "ads/policies/AutoRetryPolicy.h"
#include "ads/policies/BannerRefreshPolicy.h"
#include "ads/policies/WaterfallRetryPolicy.h"
#include "core/Singleton.h"

/// The adapter over the mediation service. It turns the service's callbacks into events, and runs the policies that
/// keep ads loaded.
class MaxAdManager : public IAdManager, public Singleton<MaxAdManager> {
 public:
  /// Starts the service; OnSDKInited follows in a later frame.
  void Init() override;

  void LoadInterstitial(const std::string& unit) override;
  bool IsInterstitialLoaded(const std::string& unit) const override;
  bool ShowInterstitial(const std::string& unit) override;

  void LoadRewardedAd(const std::string& unit) override;
  bool IsRewardedAdLoaded(const std::string& unit) const override;
  bool ShowRewardedAd(const std::string& unit) override;

  /// Only under manual refresh. It ends the service's own refreshing of that banner for good.
  void LoadBanner(const std::string& unit) override;
  void ShowBanner(const std::string& unit) override;
  void HideBanner(const std::string& unit) override;
  void DestroyBanner(const std::string& unit) override;
  void DestroyAllBanner() override;

  void Update() override;
  /// The waterfall while it is open and the traffic is not suspect, else plain retries. Does nothing until both Init
  /// has run and remote config has started.
  void SetupOptPolicyMode() override;

 private:
  enum class LoadingMark { Keep, Clear };

  void OnSdkInitialized();
  void ListenToBanners(MaxSdk::Callbacks& sdk);
  void ListenToInterstitials(MaxSdk::Callbacks& sdk);
  void ListenToRewardedAds(MaxSdk::Callbacks& sdk);
  void Forward(MaxSdk::Callbacks::AdSignal& callback, const char* eventKey, AdSignal& event,
               LoadingMark mark = LoadingMark::Keep);
  void ForwardLoadFailure(MaxSdk::Callbacks& sdk, const char* eventKey, FailureSignal& event);

  void LoadFullScreenAd(MaxSdk::Format format, const std::string& unit, const UnitSignal& willLoad);
  /// True when it did not exist before.
  bool CreateBannerIfNew(const std::string& unit);

  /// The units whose load has not been answered yet.
  std::set<std::string> loadingList_;
  std::vector<std::string> initedBannerAdUnitId_;
  // The first two exist from Init on.
  std::optional<AutoRetryPolicy> loadPolicy_;
  std::optional<WaterfallRetryPolicy> waterfallPolicy_;
  BannerRefreshPolicy bannerPolicy_{*this};
};
