/*
 * Plays interstitials and counts what becomes of them. TryShowInterstitial asks ConditionOf
 * whether the placement plays ads, then CanShowIntersAd whether this player may see one now. It
 * shows only an ad that is already loaded; unlike a rewarded request it does not wait for one. The
 * adapter's events come back to the handlers added by ListenToInterstitials, which take the
 * placement from interstitialAdChance_. PreloadIntersAd makes the early load that a first show
 * depends on.
 */
#include "ads/AdESLogger.h"
#include "ads/GameAdIdsManager.h"
#include "ads/GameAdManager.h"
#include "ads/adapter/IAdManager.h"
#include "ads/ivt/IVTPreventionManager.h"
#include "ads/policies/AdProtection.h"
#include "ads/policies/IntersDisplayStrategy.h"
#include "ads/risk/AdUploadHandler.h"
#include "config/RemoteConfigManager.h"
#include "config/topics/QvConfigManager.h"
#include "core/EventCenter.h"
#include "core/Logging.h"
#include "save/DAds.h"
#include "save/DPlayData.h"

namespace {

struct InterAdCondition {
  /// The placement is one that plays interstitials.
  bool adChanceCanShow = false;
  // False lets the placement bypass IntersDisplayStrategy.
  bool hasTimeLimit = true;
  // Selects the background unit instead of the normal one.
  bool isFromBackGround = false;
};

InterAdCondition ConditionOf(const std::string& adChance) {
  using Source = IntersAdSource;
  if (adChance == Source::OutReturnInters) {
    return {RemoteConfigManager::Instance().ToForegrounsAdSwitch(), /*hasTimeLimit=*/false, /*isFromBackGround=*/true};
  }
  if (adChance == Source::DailyPuzzleV2) return {true, /*hasTimeLimit=*/false};
  // Of the three moments between two levels, remote config picks one.
  const bool betweenLevels =
      adChance == Source::LevelBtn || adChance == Source::LevelNextBtn || adChance == Source::MainGameWin;
  // The fields left out keep their defaults, so the time limit applies. With "next_btn"
  // configured, "level_btn" gives false; a placement outside the three gives false even if the
  // config names it.
  return {betweenLevels && adChance == QvConfigManager::Instance().InterAdShowChance()};
}

}  // namespace

// TryShowInterstitial has several early returns; wrapping it lets each of them reach the callback.
void GameAdManager::ShowInterstitial(const std::string& adChance, const std::function<void(bool)>& callback) {
  const bool shown = TryShowInterstitial(adChance);
  if (callback) callback(shown);
}

bool GameAdManager::TryShowInterstitial(const std::string& adChance) {
  const InterAdCondition condition = ConditionOf(adChance);
  Logging::Debug("ShowInterstitial adChance:{0}, hasTimeLimit:{1} fromBg:{2} adChanceCanShow:{3}", adChance,
                 condition.hasTimeLimit, condition.isFromBackGround, condition.adChanceCanShow);
  if (!condition.adChanceCanShow || !CanShowIntersAd(condition.hasTimeLimit)) return false;

  // Counted before the load check, so the number includes attempts that end for want of an ad.
  DAds::Instance().InterWillShow.Increment();
  AdESLogger::LogInterWillShow(adChance);
  adEventHandler_->OnAdChance(adChance, AdType::Interstitial);
  // The unit is fetched once: the check and the show must name the same one, and the ids can
  // change between two calls.
  const auto& ids = GameAdIdsManager::Instance();
  const std::string unit =
      condition.isFromBackGround ? ids.Initial_Interstitial_Ad_Bg() : ids.Initial_Interstitial_Ad();
  if (!adManager_.IsInterstitialLoaded(unit)) {
    AdESLogger::LogInterNoLoadedPlayFail(adChance);
    return false;
  }

  // The panel of a wait for a rewarded ad is not ours to close.
  const bool ownPanel = !isLoadingRewardAd_;
  if (ownPanel) ShowLoadingPanel(AdType::Interstitial);
  // Set before the show, because the opened and clicked handlers report under this placement.
  interstitialAdChance_ = adChance;
  adEventHandler_->OnCallAdShow(AdType::Interstitial);
  const bool shown = adManager_.ShowInterstitial(unit);
  IsShowInterstitialAd = true;
  AdESLogger::LogInterStartShow(shown, adChance);
  if (ownPanel) CloseLoadingPanel(AdType::Interstitial);
  return shown;
}

// The interval is tested last, so LogInterPlayInterval records only players whom nothing else held
// back. The open level itself is still too early: with IntersOpenLevel at 10, the first ad can
// play at a top level of 11.
bool GameAdManager::CanShowIntersAd(bool hasTimeLimit) {
  if (!adInitFinished_ || IsNoAd()) return false;
  const int topLevel = DPlayData::Instance().TopLevel();
  if (topLevel <= QvConfigManager::Instance().IntersOpenLevel()) return false;
  if (!AdProtectionManager::AdProtection().CanShowAd(AdProtectionType::Interstitial)) return false;
  if (!hasTimeLimit) return true;
  const bool overTime = intersDisplayStrategy_->CanShowIntersAd(topLevel);
  AdESLogger::LogInterPlayInterval(topLevel, overTime);
  return overTime;
}

// Asks for at most one load. An early return leaves interAdFirstPreloaded_ false, so a player
// still below the preload level gets another chance at the next event. At exactly that level the
// load goes ahead.
void GameAdManager::PreloadIntersAd() {
  if (!adInitFinished_ || IsNoAd() || interAdFirstPreloaded_) return;
  const int preloadLevel = QvConfigManager::Instance().IntersPreloadLevel();
  if (DPlayData::Instance().TopLevel() < preloadLevel) return;
  adManager_.LoadInterstitial(GameAdIdsManager::Instance().Initial_Interstitial_Ad());
  Logging::Debug("PreloadAd: AdType: {0},preLoadLevel:{1}", "Interstitial", preloadLevel);
  interAdFirstPreloaded_ = true;
}

void GameAdManager::ListenToInterstitials() {
  constexpr AdType kType = AdType::Interstitial;
  adManager_.OnInterstitialAdWillLoad.Add(this, [this](const std::string& unit) {
    adEventHandler_->OnAdWillLoad(kType);
    DAds::Instance().InterLoad.Increment();
    AdESLogger::LogInterLoad();
  });
  adManager_.OnInterstitialAdLoaded.Add(this, [this](const AdSuccessEventArgs& args) {
    adEventHandler_->OnAdLoaded(kType, args);
    DAds::Instance().InterLoadSuccess.Increment();
    // A revenue of 0.012 for one impression is recorded as 12.
    DAds::Instance().RecordWaterfallInterEcpm(static_cast<float>(args.AdInfo->Revenue() * RevenueToEcpm));
    AdESLogger::LogInterLoadSuccess(args);
    IVTPreventionManager::Instance().ReTryLoadServeIVTState();
  });
  adManager_.OnInterstitialAdFailedToLoaded.Add(this, [this](const AdFailedToLoadEventArgs& args) {
    adEventHandler_->OnAdFailedToLoaded(kType, args);
    DAds::Instance().InterLoadFailed.Increment();
    AdESLogger::LogInterLoadFail(args);
  });
  adManager_.OnInterstitialAdOpened.Add(this, [this](const AdSuccessEventArgs& args) {
    adEventHandler_->OnAdOpened(kType, interstitialAdChance_, args);
    DAds::Instance().InterShow.Increment();
    AdESLogger::LogInterDidShow(args, interstitialAdChance_);
    EventCenter::Send(AdEevnt::InterstitalDidShow);
  });
  adManager_.OnInterstitialAdClosed.Add(this, [this](const AdSuccessEventArgs& args) {
    EventCenter::Send(AdEevnt::InterstitalClosed);
    // The false stands for a reward, which this format does not have.
    adEventHandler_->OnAdClosed(kType, args, "", false);
    AdESLogger::LogInterAdClose(args);
  });
  adManager_.OnInterstitialAdClicked.Add(this, [this](const AdSuccessEventArgs& args) {
    ReportAdReturn(kType, interstitialAdChance_, args);
    adEventHandler_->OnAdClicked(kType, interstitialAdChance_, args);
    DAds::Instance().InterClick.Increment();
    AdESLogger::LogInterAdClick(args, interstitialAdChance_);
  });
  adManager_.OnInterstitialAdLeavingApplication.Add(
      this, [](const AdSuccessEventArgs& args) { AdESLogger::LogInterAdLeavingApplication(args); });
  adManager_.OnInterstitialAdRevenuePaid.Add(this, [this](const AdSuccessEventArgs& args) {
    AdESLogger::LogAdRevenuePaidEvent(kType, args, interstitialAdChance_);
  });
}
