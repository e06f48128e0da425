/*
 * Gets a fraud probability for the device from a scoring service, keeps it in an atomic and in the
 * preferences, and reports ad clicks to a second address. The request passes through several
 * steps: the main thread loads the stored score, the advertising id is given some time to arrive,
 * the public address is looked up if it is missing, and only then is the service called. A new
 * score also sends a device event that carries it. Click reports share the device id and address
 * but depend on none of these steps.
 */
#include "adevents/device/PixalateUtils.h"

#include <atomic>

#include "adevents/AdHelper.h"
#include "adevents/AdHelperLog.h"
#include "adevents/ThreadSwitcher.h"
#include "adevents/device/AttributionUtils.h"
#include "adevents/device/DeviceUtils.h"
#include "adevents/tracking/EventFactory.h"
#include "adevents/upload/AdEventUtils.h"
#include "adevents/upload/CHttpUtils.h"
#include "platform/AppSettings.h"
#include "platform/Json.h"
#include "platform/MainThread.h"
#include "platform/Prefs.h"
#include "services/device/Devices.h"
#include "services/device/IDs.h"

namespace quillet::helper {
namespace {

constexpr std::string_view kScoreKey = "PrebidScore";
/// Added to the probability that is kept, so that a probability of 0 differs from none.
constexpr float kPrebidMagicValue = 10;
constexpr int kRequestRetries = 2;
// The wait happens once. If the advertising id is still missing afterwards, the request goes out
// with the customer user id in its place.
constexpr auto kWaitForGaid = 2000ms;

// Holds the probability plus the offset, so values below 10 mean that no score is known. It is
// atomic because the main thread, the thread of the reply and the readers all touch it.
std::atomic<float> prebidScore = 0;

std::string GetDeviceId() {
  const std::string gaid = DeviceUtils::Fields().gaid;
  return gaid.empty() ? AttributionUtils::GetCuid().id : gaid;
}

// A reply that came through but holds no probability ends the matter: the caller retries failed
// requests only.
void KeepScore(const std::string& reply) {
  const auto probability =
      JsonMember<float>(ParseReply(reply, "The fraud score's reply").value_or(Json()), "probability");
  if (!probability) return AdHelperLog::D("RequestProbabilityFromPixalate: the reply holds no probability");
  const float score = *probability + kPrebidMagicValue;
  // Must come before the device event is posted, because building that event reads the score back
  // through GetPreBidScore.
  prebidScore = score;
  MainThread::Post(nullptr, [score] {
    Prefs::SetFloat(kScoreKey, score);
    AdHelperLog::D("RequestProbabilityFromPixalate save score: {}", score);
  });
  // The forced build gets past the rule of one device event per run, since an earlier one may have
  // gone out without a score.
  ThreadSwitcher::RunOnSerialThread([] { AdEventUtils::UploadEvent(EventFactory::BuildDeviceInfoEvent(true)); });
}

void RequestProbabilityFromPixalate(const std::string& deviceId, int retriesLeft) {
  // Checked before every attempt, retries included, so a score that was loaded or fetched in the
  // meantime stops the chain.
  if (const auto score = PixalateUtils::GetPreBidScore()) {
    return AdHelperLog::D("RequestProbabilityFromPixalate, score: {}", *score);
  }
  const std::string query = Http::FormEncode({{"ip", DeviceUtils::Fields().globalIP}, {"deviceId", deviceId}});
  const std::string url = CHttpUtils::ServiceUrl("fraud.score_url", query);
  const std::string key = AppSettings::GetString(AdHelper::IsTestModeEnabled() ? "fraud.debug_key" : "fraud.key");
  AdHelperLog::D("RequestProbabilityFromPixalate url: {}", url);
  // The capture copies the device id, since the caller's string may be gone when the reply
  // arrives.
  CHttpUtils::HttpAsyncRequest({.url = url, .headers = {{"x-api-key", key}}}, [=](const HttpResponse& response) {
    const bool succeeded = CHttpUtils::Succeeded(response);
    AdHelperLog::D("RequestProbabilityFromPixalate {}: {}", succeeded ? "success" : "error", response.body);
    if (succeeded) return KeepScore(response.body);
    // Retries follow at once, without a pause. Starting from 2, the calls run with 2, 1 and 0
    // retries left, and the last one gives up.
    if (retriesLeft > 0) RequestProbabilityFromPixalate(deviceId, retriesLeft - 1);
  });
}

/// An address that cannot be found does not hold the request back.
void RequestOnceAddressIsKnown() {
  // The device id is settled here, before any lookup, so an advertising id that arrives during the
  // lookup is not used by this request or its retries.
  const Action request = [deviceId = GetDeviceId()] { RequestProbabilityFromPixalate(deviceId, kRequestRetries); };
  DeviceUtils::Fields().globalIP.empty() ? DeviceUtils::RefreshGlobalIP(request) : request();
}

// Formats other than mrec and banner are taken to fill the screen, so they report its size in
// pixels.
std::string AdSize(AdFormat format, const DeviceFields& device) {
  if (format == AdFormat::mrec) return "300x250";
  if (format == AdFormat::banner) return device.deviceType == DeviceUtils::kPad ? "728x90" : "320x50";
  return device.screenPixels;
}

std::string SupplyType(AdFormat format) {
  if (format == AdFormat::rewardedvideo) return "Mobile_InApp_Video";
  return format == AdFormat::native ? "Mobile_InApp_Native" : "Mobile_InApp";
}

}  // namespace

void PixalateUtils::TryRequestProbabilityFromPixalate() {
  MainThread::Post(nullptr, [] {
    // The stored score does not end this method; the request itself checks it. A run that already
    // has a score may therefore still wait and look up the address.
    prebidScore = Prefs::GetFloat(kScoreKey);
    if (!DeviceUtils::Fields().gaid.empty()) return RequestOnceAddressIsKnown();
    ThreadSwitcher::RunOnSerialThread(RequestOnceAddressIsKnown, kWaitForGaid);
  });
}

std::optional<float> PixalateUtils::GetPreBidScore() {
  // Read once into a local, so the comparison and the subtraction see the same value even if
  // another thread stores a score in between.
  const float kept = prebidScore;
  // 10.25 gives 0.25 and 10 gives a probability of 0, while 0 gives none.
  return kept >= kPrebidMagicValue ? std::optional(kept - kPrebidMagicValue) : std::nullopt;
}

void PixalateUtils::ReportClickForPixalate(const MaxSdk::AdInfo& adInfo, AdFormat format) {
  const DeviceFields device = DeviceUtils::Fields();
  const HttpFields query = {{"clid", "vlm"},
                            {"paid", "vlm"},
                            {"avid", adInfo.NetworkName},
                            {"caid", ids::IDs::Instance().GetAFCampaignId()},
                            {"plid", ids::IDs::Instance().GetAFAdId()},
                            {"publisherId", "brindlow"},
                            {"kv1", AdSize(format, device)},
                            {"kv12", adInfo.NetworkPlacement},
                            {"kv3", AttributionUtils::GetCuid().id},
                            {"kv4", device.globalIP},
                            {"kv11", AdHelperAdManager::GetAdRequestId(adInfo, format)},
                            {"kv15", device.countryCode},
                            {"kv18", device.appBundle},
                            {"kv19", GetDeviceId()},
                            {"kv23", device.carrierId},
                            {"kv25", AppInfo::ProductName()},
                            {"kv26", DeviceUtils::kPlatform},
                            {"kv28", device.deviceBrand},
                            {"kv24", SupplyType(format)}};
  const std::string url = CHttpUtils::ServiceUrl("fraud.click_url", Http::FormEncode(query));
  AdHelperLog::D("ReportClickForPixalate url: {}", url);
  CHttpUtils::HttpAsyncRequest({.url = url}, [](const HttpResponse& response) {
    AdHelperLog::D("ReportClickForPixalate {}: {}", CHttpUtils::Succeeded(response) ? "success" : "error",
                   response.body);
  });
}

}  // namespace quillet::helper
