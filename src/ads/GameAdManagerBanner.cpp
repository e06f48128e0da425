/*
 * Keeps a banner up for the panel that last asked for one. Everything turns on bannerShownPanel_:
 * ShowBanner sets it, HideBanner clears it, and an ad that loads while it is empty is hidden
 * again. A failed load goes through ScheduleBannerRetry to ShowBannerAgain, which repeats the
 * request for the same panel. CanShowBanner is asked both at the request and when the ad arrives,
 * as the answer may have changed in between.
 */
#include "ads/AdESLogger.h"
#include "ads/GameAdIdsManager.h"
#include "ads/GameAdManager.h"
#include "ads/adapter/IAdManager.h"
#include "ads/ivt/IVTPreventionManager.h"
#include "ads/policies/AdProtection.h"
#include "ads/risk/AdUploadHandler.h"
#include "config/topics/QvConfigManager.h"
#include "core/Logging.h"
#include "platform/Random.h"
#include "save/DAds.h"
#include "save/DPlayData.h"
#include "services/analytics/Logger.h"

namespace {

constexpr int BannerAutoShowFailRetryTimes = 3;
constexpr float kMinRetryDelay = 0.2f, kMaxRetryDelay = 0.6f;

void Trace(std::string_view handler) { Logging::Debug("GameAdManager - {}", handler); }

}  // namespace

bool GameAdManager::CanShowBanner() const {
  if (!adInitFinished_ || IsNoAd()) return false;
  if (!AdProtectionManager::AdProtection().CanShowAd(AdProtectionType::Banner)) {
    Analysis::Logger::Log("banner_block_num");
    return false;
  }
  return DPlayData::Instance().TopLevel() >= QvConfigManager::Instance().BannerStartLevel();
}

void GameAdManager::ShowBanner(const std::string& panel) {
  if (!CanShowBanner() || (!panel.empty() && panel == bannerShownPanel_)) return;
  // Set before the adapter is asked, since OnBannerLoaded hides a banner that no panel wants.
  bannerShownPanel_ = panel;
  adEventHandler_->OnCallAdShow(AdType::Banner);
  adManager_.ShowBanner(GameAdIdsManager::Instance().Initial_Banner_Ad());
}

void GameAdManager::HideBanner() {
  bannerShownPanel_.clear();
  adManager_.HideBanner(GameAdIdsManager::Instance().Initial_Banner_Ad());
  curBannerAutoShowFailRetryTimes_ = 0;
}

void GameAdManager::DestroyAllBanner() { adManager_.DestroyAllBanner(); }

// The field is emptied as its value is passed on, or ShowBanner would take the request for a
// repeat and return. If CanShowBanner then refuses, the field stays empty and the retries end
// until a panel asks again.
void GameAdManager::ShowBannerAgain() {
  if (!bannerShownPanel_.empty()) ShowBanner(std::exchange(bannerShownPanel_, {}));
}

// Failures that arrive while a retry is pending share it. At most three retries are made: a fourth
// timer finds the count at 3 and stops. HideBanner sets the count back to 0.
void GameAdManager::ScheduleBannerRetry() {
  if (bannerAutoShowFailRetryTimer_.IsRunning()) return;
  bannerAutoShowFailRetryTimer_ = Timer::After(this, Seconds(Random::Range(kMinRetryDelay, kMaxRetryDelay)), [this] {
    if (curBannerAutoShowFailRetryTimes_ >= BannerAutoShowFailRetryTimes || bannerShownPanel_.empty()) return;
    ++curBannerAutoShowFailRetryTimes_;
    ShowBannerAgain();
  });
}

void GameAdManager::OnBannerLoaded(const AdSuccessEventArgs& args) {
  Trace("OnBannerAdLoaded");
  if (bannerShownPanel_.empty() || !CanShowBanner()) return HideBanner();
  adEventHandler_->OnAdLoaded(AdType::Banner, args);
  if (args.AdInfo->Vendor() != "Unknown") adEventHandler_->OnAdOpened(AdType::Banner, BannerAdChance(), args);
  // A load counts as a show: the banner events handled here include none for an ad that opens.
  DAds::Instance().BannerShow.Increment();
  AdESLogger::LogBannerDidShow(args, BannerAdChance());
  IVTPreventionManager::Instance().ReTryLoadServeIVTState();
}

void GameAdManager::ListenToBanners() {
  constexpr AdType kType = AdType::Banner;
  adManager_.OnBannerAdLoaded.Add(this, [this](const AdSuccessEventArgs& args) { OnBannerLoaded(args); });
  adManager_.OnBannerAdFailedEvent.Add(this, [this](const AdFailedToLoadEventArgs& args) {
    Trace("OnBannerAdFailedEvent");
    adEventHandler_->OnAdFailedToLoaded(kType, args);
    DAds::Instance().BannerLoadFailed.Increment();
    AdESLogger::LogBannerAdFailed(args);
    ScheduleBannerRetry();
  });
  adManager_.OnBannerAdClickedEvent.Add(this, [this](const AdSuccessEventArgs& args) {
    Trace("OnBannerAdClickedEvent");
    IsShowRewardOrClickBannerAd = true;
    ReportAdReturn(kType, BannerAdChance(), args);
    adEventHandler_->OnAdClicked(kType, BannerAdChance(), args);
    DAds::Instance().BannerClick.Increment();
    AdESLogger::LogBannerClick(args, BannerAdChance());
  });
  adManager_.OnBannerAdExpandedEvent.Add(this, [](const auto&) { Trace("OnBannerAdExpandedEvent"); });
  adManager_.OnBannerAdCollapsedEvent.Add(this, [](const auto&) { Trace("OnBannerAdCollapsedEvent"); });
  adManager_.OnBannerAdRevenuePaid.Add(this, [this](const AdSuccessEventArgs& args) {
    Trace("OnBannerAdRevenuePaid");
    AdESLogger::LogAdRevenuePaidEvent(kType, args, BannerAdChance());
  });
}
