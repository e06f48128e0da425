#include "adevents/AdReporters.h"

#include "adevents/AdHelperLog.h"
#include "adevents/ThreadSwitcher.h"
#include "adevents/device/PixalateUtils.h"
#include "adevents/tracking/AdHelperAdManager.h"
#include "adevents/tracking/EventFactory.h"
#include "adevents/upload/AdEventUtils.h"
#include "services/sdk/Sdk.h"

namespace quillet::helper {
namespace {

constexpr int kChecksForLiveAd = 3;
constexpr auto kCheckInterval = 1000ms;

/// Runs `action` as soon as the ad is tracked, or when the checks have run out.
void RetryCheckWrapAdAndRunOnSerialThread(const MaxSdk::AdInfo& adInfo, AdFormat format, int retryCount, Action action,
                                          std::chrono::milliseconds delay = {}) {
  const auto check = [=] {
    if (AdHelperAdManager::FindAd(adInfo, format) || retryCount < 1) return action();
    RetryCheckWrapAdAndRunOnSerialThread(adInfo, format, retryCount - 1, action, kCheckInterval);
  };
  ThreadSwitcher::RunOnSerialThread(check, delay);
}

using Report = void (AdReporter::*)(const MaxSdk::AdInfo&, int64_t) const;

/// Makes these reports at each callback, all with the time of the callback.
void Listen(MaxSdk::Callbacks::AdSignal& callback, const AdReporter& reporter, std::vector<Report> reports) {
  callback.Add(nullptr, [&reporter, reports](const std::string&, const MaxSdk::AdInfo& adInfo) {
    const int64_t time = Clock::UnixMs();
    for (const Report report : reports) (reporter.*report)(adInfo, time);
  });
}

void ListenToFailuresAndClicks(MaxSdk::Callbacks& callbacks, const AdReporter& reporter) {
  AdHelperLog::D("Init {} event", reporter.Kind());
  callbacks.OnAdLoadFailed.Add(nullptr, [&reporter](const std::string& adUnitId, const MaxSdk::ErrorInfo& error) {
    reporter.ReportAdLoadedFailed(adUnitId, error);
  });
  Listen(callbacks.OnAdClicked, reporter, {&AdReporter::ReportAdClicked});
}

void ListenToFullScreenAds(MaxSdk::Callbacks& callbacks, const AdReporter& reporter) {
  ListenToFailuresAndClicks(callbacks, reporter);
  Listen(callbacks.OnAdLoaded, reporter, {&AdReporter::ReportAdLoaded});
  Listen(callbacks.OnAdDisplayed, reporter, {&AdReporter::ReportAdDisplayed});
  Listen(callbacks.OnAdHidden, reporter, {&AdReporter::ReportAdClose});
}

}  // namespace

void AdReporter::ReportAdLoaded(const MaxSdk::AdInfo& adInfo, int64_t eventTime) const {
  LogCallback("loaded");
  ThreadSwitcher::RunOnSerialThread([=, format = format_] {
    const WrapAd& ad = AdHelperAdManager::AddAd(adInfo, format, eventTime);
    AdEventUtils::UploadEvent(EventFactory::BuildRequestEvent(ad, eventTime));
  });
}

void AdReporter::ReportAdLoadedFailed(const std::string& adUnitId, const MaxSdk::ErrorInfo& errorInfo,
                                      int64_t eventTime) const {
  LogCallback("loaded failed");
  ThreadSwitcher::RunOnSerialThread([=, format = format_] {
    AdEventUtils::UploadEvent(EventFactory::BuildRequestFailedEvent(adUnitId, format, errorInfo, eventTime));
  });
}

void AdReporter::ReportAdDisplayed(const MaxSdk::AdInfo& adInfo, int64_t eventTime) const {
  LogCallback("displayed");
  ReportStep(EventName::ad_impression, adInfo, eventTime);
}

void AdReporter::ReportAdClicked(const MaxSdk::AdInfo& adInfo, int64_t eventTime) const {
  LogCallback("clicked");
  ThreadSwitcher::RunOnSerialThread([=, format = format_] { PixalateUtils::ReportClickForPixalate(adInfo, format); });
  ReportStep(EventName::ad_click, adInfo, eventTime);
}

void AdReporter::ReportAdRewarded(const MaxSdk::AdInfo& adInfo, int64_t eventTime) const {
  LogCallback("rewarded");
  ReportStep(EventName::ad_reward, adInfo, eventTime);
}

void AdReporter::ReportAdClose(const MaxSdk::AdInfo& adInfo, int64_t) const {
  LogCallback("closed");
  ThreadSwitcher::RunOnSerialThread([=, format = format_] { AdHelperAdManager::RemoveAd(adInfo, format); });
}

void AdReporter::ReportStep(EventName step, const MaxSdk::AdInfo& adInfo, int64_t eventTime) const {
  RetryCheckWrapAdAndRunOnSerialThread(adInfo, format_, kChecksForLiveAd, [=, format = format_] {
    if (WrapAd* ad = AdHelperAdManager::FindAd(adInfo, format)) {
      if (step == EventName::ad_impression) ad->SetDisplayed(adInfo, eventTime);
      if (step == EventName::ad_click) ad->SetClicked(eventTime);
      if (step == EventName::ad_reward) ad->SetRewarded(eventTime);
    }
    AdEventUtils::UploadEvent(EventFactory::BuildAdEvent(step, adInfo, format, eventTime));
  });
}

void AdReporter::LogCallback(std::string_view what) const { AdHelperLog::D("maxcallback  {} ad {}", kind_, what); }

void AutoListenMaxEvents() {
  IMediationSdk& sdk = Sdk<IMediationSdk>();
  ListenToFullScreenAds(sdk.Interstitial, InterstitialEvent);
  ListenToFullScreenAds(sdk.Rewarded, RewardedEvent);
  sdk.Rewarded.OnAdReceivedReward.Add(nullptr, [](const std::string&, const auto&, const MaxSdk::AdInfo& adInfo) {
    RewardedEvent.ReportAdRewarded(adInfo);
  });

  ListenToFailuresAndClicks(sdk.Banner, BannerEvent);
  Listen(sdk.Banner.OnAdLoaded, BannerEvent, {&AdReporter::ReportAdLoaded, &AdReporter::ReportAdDisplayed});
  Listen(sdk.Banner.OnAdCollapsed, BannerEvent, {&AdReporter::ReportAdClose});

  ListenToFailuresAndClicks(sdk.MRec, MRecEvent);
  Listen(sdk.MRec.OnAdLoaded, MRecEvent, {&AdReporter::ReportAdLoaded});
  Listen(sdk.MRec.OnAdRevenuePaid, MRecEvent, {&AdReporter::ReportAdDisplayed});
  Listen(sdk.MRec.OnAdCollapsed, MRecEvent, {&AdReporter::ReportAdClose});
}

}  // namespace quillet::helper
