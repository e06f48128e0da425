#pragma once

#include "adevents/AdEventTypes.h"
#include "services/sdk/MediationSdk.h"

namespace quillet::helper {

/// Turns the mediation SDK's callbacks for one ad format into tracking steps and events. Any thread; no call waits.
/// A step of an ad that is not tracked waits three seconds for the ad's load, and then goes out without a request id.
///
///     RewardedEvent.ReportAdDisplayed(info, firedTime);
class AdReporter {
 public:
  constexpr AdReporter(AdFormat format, std::string_view kind) : format_(format), kind_(kind) {}

  /// Automatic mode: attaches the reporter to the mediation SDK's own callbacks. Main thread only.
  void AutoListenMaxEvent() const;

  /// Starts tracking the ad, and sends the summary of its request.
  void ReportAdLoaded(const MaxSdk::AdInfo& adInfo, int64_t eventTime = kNow) const;
  void ReportAdLoadedFailed(const std::string& adUnitId, const MaxSdk::ErrorInfo& errorInfo,
                            int64_t eventTime = kNow) const;
  void ReportAdDisplayed(const MaxSdk::AdInfo& adInfo, int64_t eventTime = kNow) const;
  /// Also tells the fraud service.
  void ReportAdClicked(const MaxSdk::AdInfo& adInfo, int64_t eventTime = kNow) const;
  void ReportAdRewarded(const MaxSdk::AdInfo& adInfo, int64_t eventTime = kNow) const;
  /// Stops tracking the ad; no event is sent.
  void ReportAdClose(const MaxSdk::AdInfo& adInfo, int64_t eventTime = kNow) const;

  /// For a medium rectangle, which counts as displayed when its revenue is paid.
  void OnAdRevenuePaid(const MaxSdk::AdInfo& adInfo, int64_t eventTime = kNow) const;

  /// The format as the log names it.
  std::string_view Kind() const { return kind_; }

 private:
  using Report = void (AdReporter::*)(const MaxSdk::AdInfo&, int64_t) const;

  /// Makes these reports at each callback, all with the time of the callback.
  void Listen(MaxSdk::Callbacks::AdSignal& callback, std::vector<Report> reports) const;
  void LogOnly(MaxSdk::Callbacks::AdSignal& callback, std::string_view what) const;
  void ListenToFullScreenAds(MaxSdk::Callbacks& sdk) const;
  void ListenToInlineAds(MaxSdk::Callbacks& sdk) const;
  void ListenToFailuresAndClicks(MaxSdk::Callbacks& sdk) const;
  /// Banners and medium rectangles lie within a screen.
  bool IsInline() const { return format_ == AdFormat::banner || format_ == AdFormat::mrec; }
  void ReportStep(EventName step, const MaxSdk::AdInfo& adInfo, int64_t eventTime) const;
  void LogCallback(std::string_view what) const;

  AdFormat format_;
  std::string_view kind_;
};

inline constexpr AdReporter InterstitialEvent(AdFormat::interstitial, "Interstitial");
inline constexpr AdReporter RewardedEvent(AdFormat::rewardedvideo, "Rewarded");
inline constexpr AdReporter BannerEvent(AdFormat::banner, "Banner");

inline constexpr AdReporter MRecEvent(AdFormat::mrec, "MRec");
inline constexpr AdReporter AppOpenEvent(AdFormat::splash, "AppOpen");

}  // namespace quillet::helper
