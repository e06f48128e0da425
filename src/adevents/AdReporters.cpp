/*
 * Carries each ad callback to the serial thread, where the ad is tracked and its event uploaded. A
 * load adds the ad and a close removes it; impressions, clicks and rewards go through ReportStep,
 * which gives a missing ad time to appear. In automatic mode AutoListenMaxEvent chooses, by
 * format, which SDK signals lead to which reports and which are only logged.
 */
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

// Counts the repeats after the first check, so an ad that never appears is looked for four times,
// at about 0, 1, 2 and 3 seconds.
constexpr int kChecksForLiveAd = 3;
constexpr auto kCheckInterval = 1000ms;

/// Runs `action` as soon as the ad is tracked, or when the checks have run out.
void RetryCheckWrapAdAndRunOnSerialThread(const MaxSdk::AdInfo& adInfo, AdFormat format, int retryCount, Action action,
                                          std::chrono::milliseconds delay = {}) {
  const auto check = [=] {
    // Runs the action in both cases, so the action must look the ad up again and cope with finding
    // none.
    if (AdHelperAdManager::FindAd(adInfo, format) || retryCount < 1) return action();
    // Queues a new delayed task instead of sleeping, which would hold up the other work on the
    // serial thread.
    RetryCheckWrapAdAndRunOnSerialThread(adInfo, format, retryCount - 1, action, kCheckInterval);
  };
  ThreadSwitcher::RunOnSerialThread(check, delay);
}

}  // namespace

void AdReporter::ReportAdLoaded(const MaxSdk::AdInfo& adInfo, int64_t eventTime) const {
  LogCallback("loaded: " + adInfo.ToString());
  ThreadSwitcher::RunOnSerialThread([=, format = format_] {
    // Adding comes first because the request event is built from the tracked ad.
    const WrapAd& ad = AdHelperAdManager::AddAd(adInfo, format, eventTime);
    AdEventUtils::UploadEvent(EventFactory::BuildRequestEvent(ad, eventTime));
  });
}

void AdReporter::ReportAdLoadedFailed(const std::string& adUnitId, const MaxSdk::ErrorInfo& errorInfo,
                                      int64_t eventTime) const {
  LogCallback("loaded failed: " + errorInfo.Message);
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
  // Queued on its own, so the fraud report does not wait for the ad to be tracked as the click
  // event may.
  ThreadSwitcher::RunOnSerialThread([=, format = format_] { PixalateUtils::ReportClickForPixalate(adInfo, format); });
  ReportStep(EventName::ad_click, adInfo, eventTime);
}

void AdReporter::ReportAdRewarded(const MaxSdk::AdInfo& adInfo, int64_t eventTime) const {
  LogCallback("rewarded");
  ReportStep(EventName::ad_reward, adInfo, eventTime);
}

// The time is unused, but the parameter keeps the signature that Report pointers in Listen
// require.
void AdReporter::ReportAdClose(const MaxSdk::AdInfo& adInfo, int64_t) const {
  LogCallback(IsInline() ? "collapsed" : "closed");
  ThreadSwitcher::RunOnSerialThread([=, format = format_] { AdHelperAdManager::RemoveAd(adInfo, format); });
}

void AdReporter::OnAdRevenuePaid(const MaxSdk::AdInfo& adInfo, int64_t eventTime) const {
  LogCallback("revenue paid");
  ReportStep(EventName::ad_impression, adInfo, eventTime);
}

void AdReporter::ReportStep(EventName step, const MaxSdk::AdInfo& adInfo, int64_t eventTime) const {
  RetryCheckWrapAdAndRunOnSerialThread(adInfo, format_, kChecksForLiveAd, [=, format = format_] {
    // Null when the checks ran out; the event below is then built from adInfo alone, and no state
    // is updated.
    if (WrapAd* ad = AdHelperAdManager::FindAd(adInfo, format)) {
      if (step == EventName::ad_impression) ad->SetDisplayed(adInfo, eventTime);
      if (step == EventName::ad_click) ad->SetClicked(eventTime);
      if (step == EventName::ad_reward) ad->SetRewarded(eventTime);
    }
    AdEventUtils::UploadEvent(EventFactory::BuildAdEvent(step, adInfo, format, eventTime));
  });
}

void AdReporter::LogCallback(std::string_view what) const { AdHelperLog::D("maxcallback  {} ad {}", kind_, what); }

// Automatic mode. Each callback keeps a copy of the reporter.

void AdReporter::AutoListenMaxEvent() const {
  AdHelperLog::D("Init {} event", kind_);
  IMediationSdk& sdk = Sdk<IMediationSdk>();
  if (format_ == AdFormat::interstitial) {
    ListenToFullScreenAds(sdk.Interstitial);
  } else if (format_ == AdFormat::rewardedvideo) {
    ListenToFullScreenAds(sdk.Rewarded);
    // The reward signal passes an extra argument, so it cannot go through Listen.
    sdk.Rewarded.OnAdReceivedReward.Add(
        nullptr, [*this](const auto&, const auto&, const MaxSdk::AdInfo& adInfo) { ReportAdRewarded(adInfo); });
  } else if (format_ == AdFormat::banner) {
    ListenToInlineAds(sdk.Banner);
    // A banner counts as displayed once loaded. The load must come first: it queues the tracking,
    // so the impression's first check can find the ad.
    Listen(sdk.Banner.OnAdLoaded, {&AdReporter::ReportAdLoaded, &AdReporter::ReportAdDisplayed});
    // Only logged, because the load has already reported the impression and a second one would
    // count the banner twice.
    LogOnly(sdk.Banner.OnAdRevenuePaid, "revenue paid");
  } else if (format_ == AdFormat::mrec) {
    ListenToInlineAds(sdk.MRec);
    Listen(sdk.MRec.OnAdLoaded, {&AdReporter::ReportAdLoaded});
    Listen(sdk.MRec.OnAdRevenuePaid, {&AdReporter::OnAdRevenuePaid});
  }
}

void AdReporter::ListenToFullScreenAds(MaxSdk::Callbacks& sdk) const {
  ListenToFailuresAndClicks(sdk);
  Listen(sdk.OnAdLoaded, {&AdReporter::ReportAdLoaded});
  Listen(sdk.OnAdDisplayed, {&AdReporter::ReportAdDisplayed});
  Listen(sdk.OnAdHidden, {&AdReporter::ReportAdClose});
  LogOnly(sdk.OnAdRevenuePaid, "revenue paid");
  sdk.OnAdDisplayFailed.Add(nullptr,
                            [*this](const auto&, const auto&, const auto&) { LogCallback("displayed failed"); });
}

void AdReporter::ListenToInlineAds(MaxSdk::Callbacks& sdk) const {
  ListenToFailuresAndClicks(sdk);
  LogOnly(sdk.OnAdExpanded, "expanded");
  Listen(sdk.OnAdCollapsed, {&AdReporter::ReportAdClose});
}

void AdReporter::ListenToFailuresAndClicks(MaxSdk::Callbacks& sdk) const {
  // A failed load has an ad unit id and an error but no AdInfo, so it needs its own handler.
  sdk.OnAdLoadFailed.Add(nullptr, [*this](const std::string& adUnitId, const MaxSdk::ErrorInfo& error) {
    ReportAdLoadedFailed(adUnitId, error);
  });
  Listen(sdk.OnAdClicked, {&AdReporter::ReportAdClicked});
}

void AdReporter::Listen(MaxSdk::Callbacks::AdSignal& callback, std::vector<Report> reports) const {
  callback.Add(nullptr, [*this, reports](const std::string&, const MaxSdk::AdInfo& adInfo) {
    // Read once, before queuing, so that retries in ReportStep do not move the event's time.
    const int64_t time = Clock::UnixMs();
    for (const Report report : reports) (this->*report)(adInfo, time);
  });
}

// The callback keeps the view, not the text, so `what` must outlive it, as a string literal does.
void AdReporter::LogOnly(MaxSdk::Callbacks::AdSignal& callback, std::string_view what) const {
  callback.Add(nullptr, [*this, what](const std::string&, const MaxSdk::AdInfo&) { LogCallback(what); });
}

}  // namespace quillet::helper
