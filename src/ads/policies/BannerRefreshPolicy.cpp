/*
 * Counts down the visible seconds of each loaded banner and asks for a new one when they run out.
 * Show and hide calls start and pause the count, and load events from the ad manager register a
 * banner or start a series of retries. bannerIsShown_ links the two: a banner that loads while one
 * should be visible starts its count at once, and one that loads while hidden waits for
 * OnBannerShow.
 */
#include "ads/policies/BannerRefreshPolicy.h"

#include "ads/GameAdIdsManager.h"
#include "config/topics/QvConfigManager.h"
#include "core/Logging.h"
#include "core/TimerExtensions.h"

namespace {

void BannerRefreshLog(std::string_view message, const auto&... args) {
  Logging::Debug("BannerRefreshPolicy - " + std::string(message), args...);
}

}  // namespace

bool BannerRefreshPolicy::ManuallyRefresh() { return QvConfigManager::Instance().BannerIsManualRefresh(); }

void BannerRefreshPolicy::Setup() {
  if (!ManuallyRefresh()) return;
  // Drops the listeners of an earlier Setup, or each load would be handled twice.
  listening_.Renew();
  adManager_.OnBannerAdLoaded.Add(&listening_, [this](const auto& args) { OnLoaded(args); });
  adManager_.OnBannerAdFailedEvent.Add(&listening_, [this](const auto& args) { OnLoadFailed(args); });
}

void BannerRefreshPolicy::TearDown() {
  listening_.Renew();
  loadedBanners_.clear();
}

void BannerRefreshPolicy::OnBannerShow(const std::string& unit) {
  if (ManuallyRefresh() && !ShowLoadedBanner(unit)) TryLoadBanner();
}

void BannerRefreshPolicy::OnBannerHide(const std::string& unit) {
  if (!ManuallyRefresh()) return;
  if (const auto found = loadedBanners_.find(unit); found != loadedBanners_.end()) {
    ManuallyRefreshBanner& banner = found->second;
    banner.showTimer.Pause();
    BannerRefreshLog("Banner hide, show timer pause: {0}/{1}", banner.leftSeconds, banner.showSeconds);
  }
  bannerIsShown_ = false;
  CancelLoadRetryTimer();
}

void BannerRefreshPolicy::RegisterBanner(const std::string& unit, const IAdInfo& adInfo) {
  const auto& config = QvConfigManager::Instance();
  // Erasing first destroys the old entry, and its count with it, so a reload of the same unit
  // starts from the full time.
  loadedBanners_.erase(unit);
  ManuallyRefreshBanner& banner = loadedBanners_[unit];
  banner.vendor = adInfo.Vendor();
  banner.showSeconds = banner.leftSeconds = banner.vendor == RoasAdVendorName::AdMob
                                                ? config.BannerAdmobRefreshInterval()
                                                : config.BannerOtherRefreshInterval();
}

bool BannerRefreshPolicy::ShowLoadedBanner(const std::string& unit) {
  // Set even when no banner is found, so that OnLoaded starts the count as soon as the requested
  // one arrives.
  bannerIsShown_ = true;
  CancelLoadRetryTimer();
  const auto found = loadedBanners_.find(unit);
  if (found == loadedBanners_.end()) return false;

  ManuallyRefreshBanner& banner = found->second;
  // A running timer is kept, because a second one would take two off leftSeconds every second.
  if (banner.showTimer.IsRunning()) {
    BannerRefreshLog("Banner show, show timer resume, vendor:{0} left seconds: {1}", banner.vendor, banner.leftSeconds);
    banner.showTimer.Resume();
  } else {
    // The banner owns its timer. std::map does not move its elements, so this address holds until
    // the entry is erased.
    banner.showTimer = Timer::Every(&banner, 1s, [this, unit] { CountSecond(unit); });
  }
  return true;
}

void BannerRefreshPolicy::CountSecond(const std::string& unit) {
  ManuallyRefreshBanner& banner = loadedBanners_.at(unit);
  --banner.leftSeconds;
  BannerRefreshLog("Banner show, vendor:{0} left seconds: {1}", banner.vendor, banner.leftSeconds);
  // With 30 seconds the thirtieth tick goes on from here. A setting of 0 ends at the first tick,
  // with leftSeconds at -1.
  if (banner.leftSeconds > 0) return;
  BannerRefreshLog("Banner ShowEnd");
  // `banner` refers into this entry and must not be used from here on. bannerIsShown_ stays true,
  // so the replacement is counted as soon as it loads.
  loadedBanners_.erase(unit);
  TryLoadBanner();
}

void BannerRefreshPolicy::OnLoaded(const AdSuccessEventArgs& args) {
  RegisterBanner(args.AdUnitId, *args.AdInfo);
  if (bannerIsShown_) ShowLoadedBanner(args.AdUnitId);
  BannerRefreshLog("Banner Loaded - vendor: {}", args.AdInfo->Vendor());
  CancelLoadRetryTimer();
}

void BannerRefreshPolicy::OnLoadFailed(const AdFailedToLoadEventArgs& args) {
  BannerRefreshLog("Banner load failed - error_msg: {}", args.ErrorMessage);
  const int interval = QvConfigManager::Instance().BannerRefreshFailRetryInterval();
  const int retryCount = QvConfigManager::Instance().BannerRefreshFailMaxCount();
  // A series that exists, running or used up, blocks another; otherwise each failed retry would
  // start its own series. A load, a show or a hide clears it. A maximum below 1 turns retries off.
  if (loadRetries_ || retryCount < 1) return;

  BannerRefreshLog("create retry load timer, interval:{0}, retryCount:{1}", interval, retryCount);
  const Owner& series = loadRetries_.emplace();
  TimerExtensions::Register(
      &series, 0s, retryCount, std::chrono::seconds(interval), [this, retryCount](int run, Timer) {
        BannerRefreshLog("Banner load retry timer, retry load");
        TryLoadBanner();
        if (run == retryCount)
          BannerRefreshLog("bannerLoadRetryTimer end,cancel timer, count:{0}, retryCount:{1}", run, run);
      });
}

void BannerRefreshPolicy::CancelLoadRetryTimer() { loadRetries_.reset(); }

void BannerRefreshPolicy::TryLoadBanner() {
  // Asks for the unit in use now, which may differ from the one that failed or ran out.
  if (ManuallyRefresh()) adManager_.LoadBanner(GameAdIdsManager::Instance().Initial_Banner_Ad());
}
