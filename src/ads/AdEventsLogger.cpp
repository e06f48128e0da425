/*
 * Connects the ad manager's events to the reporters of the ad-event library, one reporter per
 * format. The constructor registers all handlers; each one unwraps the adapter's arguments into
 * the MAX types that the reporters take. Arguments without the MAX data are logged as an error and
 * dropped, so a reporter never gets a null ad info. Starting the library is a separate step, done
 * through TryInit.
 */
#include "ads/AdEventsLogger.h"

#include "adevents/AdHelper.h"
#include "adevents/AdReporters.h"
#include "ads/adapter/IAdManager.h"
#include "core/Logging.h"
#include "platform/Text.h"

using namespace quillet::helper;

namespace {

using Report = void (AdReporter::*)(const MaxSdk::AdInfo&, int64_t) const;

void LogSkipped(std::string_view handler, const AdReporter& reporter, const std::string& adUnitId) {
  Logging::Error("{} action: {} adUnitId: {}", handler, reporter.Kind(), adUnitId);
}

// Builds a handler that calls the given report method on the reporter. The reporter is captured by
// reference and must outlive the registration.
auto Forward(const AdReporter& reporter, Report report) {
  return [&reporter, report](const AdSuccessEventArgs& args) {
    // An empty time stands for now. A text that does not parse gives no value, and the event is
    // then skipped rather than reported with a wrong time.
    const auto firedTime = args.FiredTime.empty() ? kNow : Text::ParseLong(args.FiredTime);
    const MaxSdk::AdInfo* adInfo = args.AdInfo->OriginAdInfo();
    if (!firedTime || !adInfo) return LogSkipped("TryProcessAdNormalEvent", reporter, args.AdUnitId);
    (reporter.*report)(*adInfo, *firedTime);
  };
}

auto ForwardFailure(const AdReporter& reporter) {
  return [&reporter](const AdFailedToLoadEventArgs& args) {
    // The cast gives null both for a missing error and for one of another type, so only MAX errors
    // reach the reporter.
    const auto* error = dynamic_cast<const MaxAdError*>(args.AdError.get());
    if (!error) return LogSkipped("TryProcessAdFailedEvent", reporter, args.AdUnitId);
    reporter.ReportAdLoadedFailed(args.AdUnitId, error->MaxError);
  };
}

// Rewards arrive as a Reward, not as AdSuccessEventArgs, so Forward cannot serve them. The ad info
// may be null here and is checked first; the log line then shows the placement id where the others
// show the ad unit.
void ForwardReward(const Reward& reward) {
  const MaxSdk::AdInfo* adInfo = reward.AdInfo ? reward.AdInfo->OriginAdInfo() : nullptr;
  if (!adInfo) return LogSkipped("ReportAdRewarded", RewardedEvent, reward.PlacementId);
  RewardedEvent.ReportAdRewarded(*adInfo);
}

}  // namespace

AdEventsLogger::AdEventsLogger(IAdManager& adManager) {
  adManager.OnInterstitialAdLoaded.Add(this, Forward(InterstitialEvent, &AdReporter::ReportAdLoaded));
  adManager.OnInterstitialAdFailedToLoaded.Add(this, ForwardFailure(InterstitialEvent));
  // Opening a full-screen ad is what counts as its display; for banners the paid event does.
  adManager.OnInterstitialAdOpened.Add(this, Forward(InterstitialEvent, &AdReporter::ReportAdDisplayed));
  adManager.OnInterstitialAdClicked.Add(this, Forward(InterstitialEvent, &AdReporter::ReportAdClicked));
  adManager.OnInterstitialAdClosed.Add(this, Forward(InterstitialEvent, &AdReporter::ReportAdClose));

  adManager.OnRewardedAdLoaded.Add(this, Forward(RewardedEvent, &AdReporter::ReportAdLoaded));
  adManager.OnRewardedAdFailedToLoaded.Add(this, ForwardFailure(RewardedEvent));
  adManager.OnRewardedAdOpened.Add(this, Forward(RewardedEvent, &AdReporter::ReportAdDisplayed));
  adManager.OnRewardedAdClicked.Add(this, Forward(RewardedEvent, &AdReporter::ReportAdClicked));
  adManager.OnRewardedAdClosed.Add(this, Forward(RewardedEvent, &AdReporter::ReportAdClose));
  adManager.OnRewardedAdEarnedReward.Add(this, ForwardReward);

  adManager.OnBannerAdLoaded.Add(this, Forward(BannerEvent, &AdReporter::ReportAdLoaded));
  adManager.OnBannerAdFailedEvent.Add(this, ForwardFailure(BannerEvent));
  adManager.OnBannerAdClickedEvent.Add(this, Forward(BannerEvent, &AdReporter::ReportAdClicked));
  // A banner may load while hidden; it pays only once it is seen.
  adManager.OnBannerAdRevenuePaid.Add(this, Forward(BannerEvent, &AdReporter::ReportAdDisplayed));
}

// Registers no handlers and needs no instance. Manual mode is on and test mode off for every
// caller.
void AdEventsLogger::TryInit(const std::string& verveAppName, const std::string& mintegralAppId,
                             const std::string& firebaseInstanceId) {
  AdHelper::Init({.AppInstanceId = firebaseInstanceId, .VerveAppName = verveAppName, .MintegralAppId = mintegralAppId},
                 /*useManualMode=*/true, /*testMode=*/false);
}
