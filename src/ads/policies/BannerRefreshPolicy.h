#pragma once

#include <map>
#include <optional>
#include <string>

#include "ads/adapter/IAdManager.h"
#include "engine/Timer.h"

/// Under manual refresh, replaces a banner once it has been visible for its time, and retries a failed load a few
/// times. With manual refresh off it does nothing, and the mediation service refreshes by itself.
class BannerRefreshPolicy : public Owner {
 public:
  explicit BannerRefreshPolicy(IAdManager& adManager) : adManager_(adManager) {}

  static bool ManuallyRefresh();

  /// May be called again.
  void Setup();
  void TearDown();
  void OnBannerShow(const std::string& unit);
  void OnBannerHide(const std::string& unit);

 private:
  /// A loaded banner, whose time runs only while it shows.
  struct ManuallyRefreshBanner : Owner {
    std::string vendor;
    int showSeconds = 0, leftSeconds = 0;
    Timer showTimer;
  };

  void RegisterBanner(const std::string& unit, const IAdInfo& adInfo);
  /// False when the unit has no loaded banner.
  bool ShowLoadedBanner(const std::string& unit);
  void CountSecond(const std::string& unit);
  void OnLoaded(const AdSuccessEventArgs& args);
  void OnLoadFailed(const AdFailedToLoadEventArgs& args);
  void CancelLoadRetryTimer();
  void TryLoadBanner();

  IAdManager& adManager_;
  Owner listening_;
  std::map<std::string, ManuallyRefreshBanner> loadedBanners_;
  bool bannerIsShown_ = false;
  /// Owns the series of retries. One that has run out stays here, so that its failures start no other.
  std::optional<Owner> loadRetries_;
};
