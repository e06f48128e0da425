/*
 * Loads and shows ads through the mediation service and passes its callbacks on as the signals of
 * IAdManager. Init builds the two retry policies and starts the service; once that is ready,
 * OnSdkInitialized attaches the callbacks, chooses a policy, creates the first banner and only
 * then raises OnSDKInited. loadingList_ ties requests to answers: a load marks its unit, further
 * loads of that unit are dropped, and a loaded or failed callback removes the mark. The three
 * formats share this set, which is keyed by unit id alone.
 */
#include "ads/adapter/MaxAdManager.h"

#include <algorithm>

#include "ads/GameAdIdsManager.h"
#include "ads/ivt/IVTPreventionManager.h"
#include "ads/waterfall/WaterfallManager.h"
#include "core/Logging.h"
#include "platform/AppSettings.h"
#include "remoteconfig/services/QvMain.h"
#include "services/device/MainThreadCommunicator.h"
#include "services/reports/RevenueReportManager.h"
#include "services/sdk/Sdk.h"

namespace {

using MaxSdk::Format;

constexpr auto kDefaultRetryInterval = 30'000ms;
constexpr const char* kDisableAutoRetry = "disable_auto_retry_ad_formats";

IMediationSdk& Max() { return Sdk<IMediationSdk>(); }

void LogEvent(std::string_view key, std::string_view value = {}) {
  Logging::Debug("MaxAdManager - event: {}{}{}", key, value.empty() ? "" : " , ", value);
}

// Used for failed loads and for rewarded ads that could not be displayed, so both reach listeners
// with the service's error attached.
AdFailedToLoadEventArgs GenAdFailedLoadArg(const std::string& unit, const MaxSdk::ErrorInfo& error) {
  LogEvent(fmt::format("GenAdFailedLoadArg adUnitId:{0}  code: {1} msg: {2} failInfo: {3}", unit,
                       MaxSdk::ErrorCodeText(error.Code), error.Message, error.AdLoadFailureInfo));
  return {unit, std::make_shared<MaxAdError>(error)};
}

// Readiness is asked at the moment of showing, so false means that the service was not told to
// show anything.
bool ShowIfReady(Format format, const std::string& unit) {
  if (!Max().IsReady(format, unit)) return false;
  Max().Show(format, unit);
  return true;
}

}  // namespace

void MaxAdManager::Init() {
  const Seconds retryInterval = LoadFailedRetryInterval(kDefaultRetryInterval);
  // Both policies are created together because SetupOptPolicyMode tests only loadPolicy_ before it
  // uses either.
  loadPolicy_.emplace(*this, retryInterval);
  waterfallPolicy_.emplace(*this, retryInterval);
  RevenueReportManager::Instance().SetAdManager(*this);

  // Subscribed before InitializeSdk, so that the answer cannot be missed.
  Max().OnSdkInitialized.Add(this, [this] { OnSdkInitialized(); });
  Max().SetSdkKey(AppSettings::GetString("ads.sdk_key"));
  Max().InitializeSdk();
  Max().SetVerboseLogging(false);
}

void MaxAdManager::OnSdkInitialized() {
  // The callbacks are attached before a policy is set up or OnSDKInited is raised, since either
  // may lead to loads whose answers must be heard.
  ListenToBanners(Max().Banner);
  ListenToInterstitials(Max().Interstitial);
  ListenToRewardedAds(Max().Rewarded);
  // If remote config has not started yet, this returns without choosing, and SetupOptPolicyMode
  // has to be called again later.
  SetupOptPolicyMode();
  CreateBannerIfNew(GameAdIdsManager::Instance().Initial_Banner_Ad());
  LogEvent("OnSdkInitializedEvent");
  OnSDKInited();
}

void MaxAdManager::SetupOptPolicyMode() {
  if (!QvMain::Instance().InitComplete() || !loadPolicy_) return;
  // Nothing records which policy was active, so both are stopped first. That makes repeated calls
  // possible without two policies reloading the same units.
  loadPolicy_->TearDown();
  waterfallPolicy_->TearDown();
  // Written on every choice, so that the value of an earlier waterfall choice does not outlive it.
  Max().SetExtraParameter(kDisableAutoRetry, "");

  const auto& traffic = IVTPreventionManager::Instance();
  if (!traffic.IsWorst() && !traffic.IsBad() && WaterfallManager::IsWaterfallOpen()) {
    // While the waterfall is chosen, the service's own retries for these two formats are switched
    // off, leaving reloads to the policy.
    Max().SetExtraParameter(kDisableAutoRetry, "INTER,REWARDED");
    waterfallPolicy_->Setup();
    WaterfallManager::Instance().RefreshLastLoadedAdId();
  } else {
    loadPolicy_->Setup();
  }
  // Set up whichever of the two retry policies was chosen.
  bannerPolicy_.Setup();
}

void MaxAdManager::Update() {
  // Runs from Init on, also while the waterfall is the chosen policy.
  if (loadPolicy_) loadPolicy_->Update();
}

// The service's callbacks.

void MaxAdManager::Forward(MaxSdk::Callbacks::AdSignal& callback, const char* eventKey, AdSignal& event,
                           LoadingMark mark) {
  // The inner task may run after the callback has returned, so unit and info are copied into it.
  // The event is held by reference and must be a member of this object; the key is held as a bare
  // pointer and must be a string literal or live as long.
  callback.Add(this, [this, eventKey, &event, mark](const std::string& unit, const MaxSdk::AdInfo& info) {
    // Revenue may be reported on another thread.
    MainThreadCommunicator::ExecuteAsync(this, [this, eventKey, &event, mark, unit, info] {
      LogEvent(eventKey, info.ToString());
      // Cleared before the event is raised, so that a listener can load the same unit again from
      // its handler.
      if (mark == LoadingMark::Clear) loadingList_.erase(unit);
      event(AdSuccessEventArgs(std::make_shared<MaxAdInfo>(info)));
    });
  });
}

void MaxAdManager::ForwardLoadFailure(MaxSdk::Callbacks& sdk, const char* eventKey, FailureSignal& event) {
  sdk.OnAdLoadFailed.Add(this, [this, eventKey, &event](const std::string& unit, const MaxSdk::ErrorInfo& error) {
    LogEvent(eventKey, unit);
    // Must come before the event: a listener that retries at once would otherwise find the unit
    // still marked, and LoadFullScreenAd would drop the request.
    loadingList_.erase(unit);
    event(GenAdFailedLoadArg(unit, error));
  });
}

void MaxAdManager::ListenToBanners(MaxSdk::Callbacks& sdk) {
  Forward(sdk.OnAdLoaded, "Banner-OnAdLoadedEvent", OnBannerAdLoaded, LoadingMark::Clear);
  ForwardLoadFailure(sdk, "Banner-OnAdLoadFailedEvent", OnBannerAdFailedEvent);
  Forward(sdk.OnAdClicked, "Banner-OnAdClickedEvent", OnBannerAdClickedEvent);
  Forward(sdk.OnAdCollapsed, "Banner-OnAdCollapsedEvent", OnBannerAdCollapsedEvent);
  Forward(sdk.OnAdExpanded, "Banner-OnAdExpandedEvent", OnBannerAdExpandedEvent);
  Forward(sdk.OnAdRevenuePaid, "Banner-OnAdRevenuePaidEvent", OnBannerAdRevenuePaid);
}

void MaxAdManager::ListenToInterstitials(MaxSdk::Callbacks& sdk) {
  Forward(sdk.OnAdLoaded, "Interstitial-OnAdLoadedEvent", OnInterstitialAdLoaded, LoadingMark::Clear);
  ForwardLoadFailure(sdk, "Interstitial-OnAdLoadFailedEvent", OnInterstitialAdFailedToLoaded);
  Forward(sdk.OnAdClicked, "Interstitial-OnAdClickedEvent", OnInterstitialAdClicked);
  Forward(sdk.OnAdDisplayed, "Interstitial-OnAdDisplayedEvent", OnInterstitialAdOpened);
  Forward(sdk.OnAdHidden, "Interstitial-OnAdHiddenEvent", OnInterstitialAdClosed);
  Forward(sdk.OnAdRevenuePaid, "Interstitial-OnAdRevenuePaidEvent", OnInterstitialAdRevenuePaid);
  // A failed interstitial display is logged and raises no event.
  sdk.OnAdDisplayFailed.Add(this, [](const std::string&, const MaxSdk::ErrorInfo&, const MaxSdk::AdInfo& info) {
    LogEvent("Interstitial-OnAdDisplayFailedEvent", info.ToString());
  });
}

void MaxAdManager::ListenToRewardedAds(MaxSdk::Callbacks& sdk) {
  Forward(sdk.OnAdLoaded, "Reward-AdLoadedEvent", OnRewardedAdLoaded, LoadingMark::Clear);
  ForwardLoadFailure(sdk, "Reward-AdLoadFailedEvent", OnRewardedAdFailedToLoaded);
  Forward(sdk.OnAdClicked, "Reward-AdClickEvent", OnRewardedAdClicked);
  Forward(sdk.OnAdDisplayed, "Reward-OnAdDisplayedEvent", OnRewardedAdOpened);
  // Closing also clears the mark, so a load requested by a listener of the closed event is not
  // held back by it.
  Forward(sdk.OnAdHidden, "Reward-OnAdHiddenEvent", OnRewardedAdClosed, LoadingMark::Clear);
  Forward(sdk.OnAdRevenuePaid, "Reward-OnAdRevenuePaidEvent", OnRewardAdRevenuePaid);
  sdk.OnAdDisplayFailed.Add(
      this, [this](const std::string& unit, const MaxSdk::ErrorInfo& error, const MaxSdk::AdInfo& info) {
        LogEvent("Reward-OnAdDisplayFailedEvent", info.ToString());
        OnRewardedAdFailedToShow(GenAdFailedLoadArg(unit, error));
      });
  sdk.OnAdReceivedReward.Add(this,
                             [this](const std::string& unit, const MaxSdk::Reward& reward, const MaxSdk::AdInfo& info) {
                               LogEvent("Reward-OnAdReceivedRewardEvent", info.ToString());
                               // An invalid reward still raises the event, with default values in
                               // place of the service's.
                               const MaxSdk::Reward paid = reward.IsValid() ? reward : MaxSdk::Reward{};
                               // UniqueId and FiredTime are left empty here; listeners can read
                               // them from AdInfo.
                               OnRewardedAdEarnedReward({.PlacementId = unit,
                                                         .Label = paid.Label,
                                                         .Amount = static_cast<float>(paid.Amount),
                                                         .AdInfo = std::make_shared<MaxAdInfo>(info)});
                             });
}

// Interstitial and rewarded ads.

void MaxAdManager::LoadFullScreenAd(Format format, const std::string& unit, const UnitSignal& willLoad) {
  // Readiness is tested first, so a ready ad leaves no mark behind. The insert both tests and
  // marks: of two calls in a row for one unit, the first loads and the second returns here.
  if (Max().IsReady(format, unit) || !loadingList_.insert(unit).second) return;
  // Announced before the request, so listeners hear of the load before its outcome.
  willLoad(unit);
  Max().Load(format, unit);
}

void MaxAdManager::LoadInterstitial(const std::string& unit) {
  LoadFullScreenAd(Format::Interstitial, unit, OnInterstitialAdWillLoad);
}

bool MaxAdManager::IsInterstitialLoaded(const std::string& unit) const {
  return Max().IsReady(Format::Interstitial, unit);
}

bool MaxAdManager::ShowInterstitial(const std::string& unit) { return ShowIfReady(Format::Interstitial, unit); }

void MaxAdManager::LoadRewardedAd(const std::string& unit) {
  LoadFullScreenAd(Format::Rewarded, unit, OnRewardedAdWillLoad);
}

bool MaxAdManager::IsRewardedAdLoaded(const std::string& unit) const { return Max().IsReady(Format::Rewarded, unit); }

bool MaxAdManager::ShowRewardedAd(const std::string& unit) { return ShowIfReady(Format::Rewarded, unit); }

// Banners.

bool MaxAdManager::CreateBannerIfNew(const std::string& unit) {
  // An empty unit stands for the initial banner.
  const std::string id = unit.empty() ? GameAdIdsManager::Instance().Initial_Banner_Ad() : unit;
  // Guards against creating a unit twice; DestroyBanner removes the entry, after which the unit
  // can be created anew.
  if (std::ranges::find(initedBannerAdUnitId_, id) != initedBannerAdUnitId_.end()) return false;
  initedBannerAdUnitId_.push_back(id);
  Max().CreateBanner(id);
  return true;
}

void MaxAdManager::ShowBanner(const std::string& unit) {
  LogEvent("Banner-ShowBanner");
  // The banner has to exist before the service can show it.
  CreateBannerIfNew(unit);
  Max().ShowBanner(unit);
  bannerPolicy_.OnBannerShow(unit);
}

void MaxAdManager::HideBanner(const std::string& unit) {
  Max().HideBanner(unit);
  bannerPolicy_.OnBannerHide(unit);
}

void MaxAdManager::LoadBanner(const std::string& unit) {
  // Manual refresh is tested before the insert; the other way round, a refused call would leave a
  // mark that no answer removes.
  if (!BannerRefreshPolicy::ManuallyRefresh() || !loadingList_.insert(unit).second) return;
  const bool created = CreateBannerIfNew(unit);
  // Has to precede the stop, which it makes take effect at once.
  Max().SetBannerExtraParameter(unit, "allow_pause_auto_refresh_immediately", "true");
  Max().StopBannerAutoRefresh(unit);
  Logging::Debug("MaxAdManger -- LoadBanner {0}", created);
  // Creating a banner already starts its first load, so only an existing one is loaded explicitly.
  // Either way the answer clears the mark.
  if (!created) Max().Load(Format::Banner, unit);
}

void MaxAdManager::DestroyBanner(const std::string& unit) {
  // A unit that was never created, or is already destroyed, does not reach the service.
  if (std::erase(initedBannerAdUnitId_, unit) == 0) return;
  // A destroyed banner's load is never answered, and its mark would stop every later refresh of the unit.
  loadingList_.erase(unit);
  Max().DestroyBanner(unit);
}

void MaxAdManager::DestroyAllBanner() {
  // Iterates over a copy, because DestroyBanner erases from the list and would invalidate the
  // loop's iterators.
  for (const std::string& unit : std::vector(initedBannerAdUnitId_)) DestroyBanner(unit);
}
