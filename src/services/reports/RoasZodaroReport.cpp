/*
 * Forwards each paid impression to Firebase and gathers small revenues into a larger sum. Init
 * subscribes to the three ad formats, and their listeners call OnAdRevenuePaid, which sends the
 * impression, adds its revenue to the pending sum, and sends and clears that sum once it is large
 * enough. The sum is kept in Prefs, not in the object, which is why the reporting methods can be
 * static.
 */
#include "services/reports/RoasZodaroReport.h"

#include "ads/adapter/IAdManager.h"
#include "core/Logging.h"
#include "platform/Prefs.h"
#include "services/sdk/AnalyticsSdks.h"

namespace {

constexpr float kReportMinValue = 0.01f;
constexpr std::string_view kPendingKey = "zodaro_revenue";

// The same parameters go out under two event names, so a change to them affects both events.
void SendImpression(const RoasZodaroReport::Impression& impression) {
  const Analysis::Params params = {
      {IFirebaseSdk::kAdPlatform, "applovin"},        {IFirebaseSdk::kAdSource, impression.vendor},
      {IFirebaseSdk::kAdFormat, impression.adFormat}, {IFirebaseSdk::kAdUnitName, impression.adUnitIdentifier},
      {IFirebaseSdk::kValue, impression.revenue},     {IFirebaseSdk::kCurrency, "USD"}};
  Sdk<IFirebaseSdk>().LogEvent(IFirebaseSdk::kEventAdImpression, params);
  Sdk<IFirebaseSdk>().LogEvent("Ad_Impression_Revenue", params);
}

}  // namespace

void RoasZodaroReport::Init(IAdManager& adManager) {
  // Without this, a second Init would add further listeners under the same owner and count an
  // impression twice.
  Renew();
  const auto listen = [this](IAdManager::AdSignal& paid, const char* format) {
    // Captures the pointer, not the text, so the format's text must outlive the listener.
    paid.Add(this, [format](const AdSuccessEventArgs& args) {
      OnAdRevenuePaid({format, args.AdInfo->Vendor(), args.AdUnitId, args.AdInfo->Revenue()});
    });
  };
  listen(adManager.OnBannerAdRevenuePaid, AdConstant::AD_BANNER);
  listen(adManager.OnInterstitialAdRevenuePaid, AdConstant::AD_INTERSTITIAL);
  listen(adManager.OnRewardAdRevenuePaid, AdConstant::AD_REWARD);
}

void RoasZodaroReport::OnAdRevenuePaid(const Impression& impression) {
  try {
    SendImpression(impression);
    RecordRevenue(impression.revenue);
    const float pending = CurrentRevenue();
    Logging::Debug("zodaro - pending {}", pending);
    // Revenues of 0.004 and 0.007 give one report: the first stays pending, the second brings the
    // sum to about 0.011, which is sent whole before the sum returns to 0.
    if (pending < kReportMinValue) return;
    Sdk<IFirebaseSdk>().LogEvent("Total_Ads_Revenue_001",
                                 {{IFirebaseSdk::kValue, pending}, {IFirebaseSdk::kCurrency, "USD"}});
    // Comes after the send, so if that throws, the sum stays pending and goes out with a later
    // impression.
    ClearRevenue();
  } catch (const std::exception& failure) {
    Logging::Error("ZodAro Roas Report OnAdRevenuePaid error: {}", failure.what());
  }
}

float RoasZodaroReport::CurrentRevenue() { return Prefs::GetFloat(kPendingKey); }

void RoasZodaroReport::RecordRevenue(double revenue) {
  // NaN fails this comparison too and so cannot spoil the stored sum.
  if (revenue >= 0) Prefs::SetFloat(kPendingKey, CurrentRevenue() + static_cast<float>(revenue));
}

void RoasZodaroReport::ClearRevenue() { Prefs::SetFloat(kPendingKey, 0); }
