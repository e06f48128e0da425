/*
 * Builds the events that the library reports, each as a finished record that the caller can send.
 * Every builder starts from a common base with the name, time, device and attribution, and then
 * fills in the meta for its kind of event. Request events describe the waterfall line by line,
 * while ad events look up the tracked ad to get its request id, times and duration. Building reads
 * shared state such as the tracked ads, the chances and the fraud score, and can change some: a
 * waterfall may bring a network id that is saved for later events.
 */
#include "adevents/tracking/EventFactory.h"

#include "adevents/AdHelper.h"
#include "adevents/AdHelperLog.h"
#include "adevents/device/AttributionUtils.h"
#include "adevents/device/DeviceUtils.h"
#include "adevents/device/PixalateUtils.h"
#include "adevents/tracking/EventParamUtils.h"
#include "platform/Text.h"
#include "services/device/IDs.h"

namespace quillet::helper::EventFactory {
namespace {

using EventParamUtils::ConvertNetworkName;
using EventParamUtils::TimeOrNow;
using EventV1::GEventMeta;
using EventV1::GVendor;
using LoadState = MaxSdk::NetworkResponse::LoadState;

constexpr const char* kSdkVersion = "1.1";
constexpr const char* kGdprStatus = "0";
constexpr int APIV = 3;
// Revenue is per impression and ecpm per thousand: 0.0025 becomes 2.5.
constexpr double kImpressionsPerEcpm = 1000;
// Sets a failed request apart from a loaded ad whose revenue is 0.
constexpr double kFailedRequestEcpm = -1;
/// A score of 0 would be left off the wire, and look like none.
constexpr double kZeroRiskScore = -1;

// Holds for the run of the process. It is a plain bool without a lock, so device events must be
// built on one thread.
bool hasReportDeviceInfo = false;

std::string FormatName(AdFormat format) { return std::string(NameOf(format)); }
double EcpmOf(const MaxSdk::AdInfo& adInfo) { return adInfo.Revenue * kImpressionsPerEcpm; }

// Works from a single copy of the fields, so a load that finishes meanwhile cannot mix old and new
// values in one event.
void AddDevice(GEvent& event) {
  const DeviceFields device = DeviceUtils::Fields();
  event.set_time_zone(device.timeZone);
  event.set_gaid(device.gaid);
  event.set_app_bundle(device.appBundle);
  event.set_app_version_name(device.appVersionName);
  event.set_app_version_code(device.appVersionCode);
  event.set_device_type(device.deviceType);
  event.set_device_brand(device.deviceBrand);
  event.set_device_model(device.deviceModel);
  event.set_language(device.language);
  event.set_os_version(device.osVersion);
  event.set_country(device.countryCode);
  event.set_country_source(device.countrySource);
  event.set_platform(DeviceUtils::kPlatform);
}

// Asking for a missing customer user id or AppsFlyer id also posts a load for it, so this event
// goes out with the field empty and a later one can have it.
void AddAttribution(GEvent& event) {
  const auto cuid = AttributionUtils::GetCuid();
  event.set_customer_user_id(cuid.id);
  event.set_customer_user_id_type(cuid.type);
  event.set_appsflyer_id(AttributionUtils::GetAppsflyerId());
  event.set_app_instance_id(AdHelper::GetConfigParam().AppInstanceId);

  const auto& ids = ids::IDs::Instance();
  event.set_channel(ids.GetAFChannel());
  event.set_media(ids.GetAFMediaSource());
  event.set_campaign(ids.GetAFCampaignId());
  event.set_adset(ids.GetAFAdSet());
  event.set_creative(ids.GetAFAdId());
  event.set_activating_time(ids.GetAFInstallTimeInMs());
  event.set_account(ids.GetAFAccount());
}

// Leaves the request id unset: builders whose event belongs to an ad or a request add it
// themselves.
GEvent NewEvent(EventName name, int64_t eventTime) {
  GEvent event;
  event.set_event_name(std::string(NameOf(name)));
  // The number sent is the enum's own value, so renumbering EventName changes what is reported.
  event.set_event_type(static_cast<uint32_t>(name));
  event.set_event_time(TimeOrNow(eventTime));
  event.set_sdk_version(kSdkVersion);
  event.set_gdpr_status(kGdprStatus);
  event.set_apiv(APIV);
  AddDevice(event);
  AddAttribution(event);
  AdHelperLog::D("Cuid :{} CuidType :{} Gaid :{} AppsflyerId :{} CountrySource :{}", event.customer_user_id(),
                 event.customer_user_id_type(), event.gaid(), event.appsflyer_id(), event.country_source());
  return event;
}

// Appends without looking for the key, so a second call with the same key adds a second entry.
void AddExtra(auto& record, const char* key, const std::string& value) {
  auto& extra = *record.add_extra();
  extra.set_key(key);
  extra.set_value(value);
  AdHelperLog::D("Extras : {}{}", key, value);
}

/// Some networks know the app by an id of their own. `record` is a meta or a vendor line.
void AddNetworkExtras(auto& record, const std::string& adUnitId) {
  // The vendor must be set by now, and in its converted form, or none of the comparisons below can
  // match.
  const std::string& vendor = record.vendor();
  const AdHelperConfigParam config = AdHelper::GetConfigParam();
  if (vendor == AdNetworkName::MINTEGRAL) AddExtra(record, "mintegral_app_id", config.MintegralAppId);
  if (vendor == AdNetworkName::PUBNATIVE) AddExtra(record, "verve_app_name", config.VerveAppName);
  if (vendor == AdNetworkName::FERROW) AddExtra(record, "ferrow_game_id", AttributionUtils::GetFerrowGameId());
  if (vendor == AdNetworkName::AMAZON) AddExtra(record, "amazon_slot_uuid", config.GetAmazonSlotId(adUnitId));
}

void AddTestModeExtras(GEventMeta& meta, const MaxSdk::AdInfo& adInfo) {
  if (!AdHelper::IsTestModeEnabled()) return;
  AddExtra(meta, "adInfo.AdUnitIdentifier", adInfo.AdUnitIdentifier);
  AddExtra(meta, "adInfo.AdFormat", adInfo.AdFormat);
  AddExtra(meta, "adInfo.NetworkName", adInfo.NetworkName);
  AddExtra(meta, "adInfo.NetworkPlacement", adInfo.NetworkPlacement);
  AddExtra(meta, "adInfo.Placement", adInfo.Placement);
  AddExtra(meta, "adInfo.CreativeIdentifier", adInfo.CreativeIdentifier);
  AddExtra(meta, "adInfo.Revenue", Text::ToString(adInfo.Revenue));
  AddExtra(meta, "adInfo.RevenuePrecision", adInfo.RevenuePrecision);
  if (!adInfo.Waterfall) return;
  AddExtra(meta, "adInfo.WaterfallInfo.Count", Text::ToString(adInfo.Waterfall->NetworkResponses.size()));
}

void AddRiskScore(GEventMeta& meta) {
  // A score of 0.25 is sent as 0.25 and a score of 0 as -1; without a score the field stays unset.
  if (const auto score = PixalateUtils::GetPreBidScore()) meta.set_risk_score(*score == 0 ? kZeroRiskScore : *score);
}

// Uses times already recorded on the ad, so the step must be noted there before its event is
// built. For a display at 1000, clicks at 4000 and 9000 and a return at 12000, both clicks give
// 3000, as they count to the first click, and the return gives 3000, as it counts from the latest.
// An impression gives 0, or -1 when the ad has been clicked already.
int64_t GetAdDuration(EventName name, const WrapAd& ad) {
  switch (name) {
    case EventName::ad_impression:
      return ad.clickedTime != 0 ? -1 : 0;
    case EventName::ad_click:
      return ad.firstClickTime - ad.displayedTime;
    case EventName::ad_return:
      return ad.adReturnTime - ad.clickedTime;
    case EventName::ad_reward:
      return ad.rewardedTime - ad.displayedTime;
    default:
      return 0;
  }
}

// Tells a missing key from one with an empty value, which a plain string could not.
std::optional<std::string> Credential(const MaxSdk::NetworkResponse& response, const std::string& key) {
  const auto credential = response.Credentials.find(key);
  return credential == response.Credentials.end() ? std::nullopt : std::optional(credential->second);
}

// The result is "unload", "match" or the error: a code text of "204" with the message "No fill"
// gives "204#No fill". Only a loaded line gets an ecpm, since that price belongs to the ad that
// won.
void SetLoadResult(GVendor& line, const MaxSdk::NetworkResponse& response, double loadedEcpm) {
  if (response.AdLoadState == LoadState::NotAttempted) {
    line.set_load_result("unload");
  } else if (response.AdLoadState == LoadState::Loaded) {
    line.set_load_result("match");
    line.set_ecpm(loadedEcpm);
  } else {
    // A failed response without error details is reported with those of a default Failure.
    const auto error = response.Error.value_or(MaxSdk::NetworkResponse::Failure{});
    line.set_vendor_result_code(MaxSdk::ErrorCodeText(error.Code));
    line.set_vendor_result_msg(error.Message);
    line.set_load_result(line.vendor_result_code() + "#" + line.vendor_result_msg());
  }
}

/// The meta has its format and ad unit already.
void AddVendorLines(GEventMeta& meta, const std::optional<MaxSdk::WaterfallInfo>& waterfall, double loadedEcpm) {
  if (!waterfall) return AdHelperLog::D("The request of {} has no waterfall", meta.placement_tagid());
  const std::string& adUnitId = meta.placement_tagid();
  for (const auto& response : waterfall->NetworkResponses) {
    // The line already belongs to the meta and is filled in place, so nothing has to be added at
    // the end.
    GVendor& line = *meta.add_request_list();
    line.set_vendor(ConvertNetworkName(response.NetworkName));
    line.set_ad_format(meta.ad_format());
    // Lines of this one network carry the ad unit itself; the others carry their placement
    // credential, or nothing if it is missing.
    line.set_id(line.vendor() == AdNetworkName::APPLOVIN ? adUnitId
                                                         : Credential(response, "placement_id").value_or(""));
    SetLoadResult(line, response, loadedEcpm);
    line.set_adapter_version(response.AdapterVersion);
    line.set_duration(response.LatencyMillis);
    const auto gameId = Credential(response, "game_id");
    // Must come before AddNetworkExtras, which reads the id back. Saving updates the cached value
    // at once, so even the first line that brings the id reports it.
    if (gameId && line.vendor() == AdNetworkName::FERROW) AttributionUtils::SaveFerrowGameId(*gameId);
    AddNetworkExtras(line, adUnitId);
    AdHelperLog::D("networkResponse: Vendor :{} AdFormat :{} Id :{} LoadResult :{}", line.vendor(), line.ad_format(),
                   line.id(), line.load_result());
  }
}

// The returned meta lives inside `event`, so it can be used only as long as that event exists.
GEventMeta& AddMeta(GEvent& event, AdFormat format, const std::string& adUnitId, const std::string& placement) {
  GEventMeta& meta = *event.mutable_event_meta();
  meta.set_ad_format(FormatName(format));
  meta.set_placement_tagid(adUnitId);
  meta.set_placement_name(placement);
  return meta;
}

void LogRequest(const GEvent& event) {
  const GEventMeta& meta = event.event_meta();
  AdHelperLog::D("BuildRequestEvent complete :{} RequestId :{} PlacementName :{} PlacementTagid :{} Ecpm :{}",
                 event.event_name(), event.request_id(), meta.placement_name(), meta.placement_tagid(), meta.ecpm());
}

}  // namespace

GEvent BuildRequestEvent(const WrapAd& ad, int64_t eventTime) {
  GEvent event = NewEvent(EventName::request_summary, eventTime);
  event.set_request_id(ad.requestId);
  GEventMeta& meta = AddMeta(event, ad.adFormat, ad.adInfo.AdUnitIdentifier, ad.adInfo.Placement);
  // Set before the vendor lines, which take the loaded ad's price from it.
  meta.set_ecpm(EcpmOf(ad.adInfo));
  AddVendorLines(meta, ad.adInfo.Waterfall, meta.ecpm());
  AddTestModeExtras(meta, ad.adInfo);
  LogRequest(event);
  return event;
}

GEvent BuildRequestFailedEvent(const std::string& adUnitId, AdFormat format, const MaxSdk::ErrorInfo& errorInfo,
                               int64_t eventTime) {
  GEvent event = NewEvent(EventName::request_summary, eventTime);
  // No tracked ad is handed in for a failed load, so the event gets a request id of its own.
  event.set_request_id(EventParamUtils::GenerateRequestId());
  GEventMeta& meta = AddMeta(event, format, adUnitId, "");
  meta.set_ecpm(kFailedRequestEcpm);
  // The 0 would appear only on a line marked as loaded; the others leave their ecpm unset.
  AddVendorLines(meta, errorInfo.Waterfall, 0);
  LogRequest(event);
  return event;
}

GEvent BuildAdEvent(EventName name, const MaxSdk::AdInfo& adInfo, AdFormat format, int64_t eventTime) {
  GEvent event = NewEvent(name, eventTime);
  GEventMeta& meta = AddMeta(event, format, adInfo.AdUnitIdentifier, adInfo.Placement);
  meta.set_ad_chance_name(AdHeplerChanceUtils::GetAdChance(adInfo.Placement));
  meta.set_ecpm(EcpmOf(adInfo));
  // The id and the network extras below both depend on the converted vendor name, so it has to be
  // set first.
  meta.set_vendor(ConvertNetworkName(adInfo.NetworkName));
  meta.set_id(meta.vendor() == AdNetworkName::APPLOVIN ? adInfo.AdUnitIdentifier : adInfo.NetworkPlacement);
  AddNetworkExtras(meta, adInfo.AdUnitIdentifier);
  AddRiskScore(meta);
  AddTestModeExtras(meta, adInfo);

  // An ad that is not tracked still gives an event, but without request id, start and end time or
  // duration.
  if (const WrapAd* ad = AdHelperAdManager::FindAd(adInfo, format)) {
    event.set_request_id(ad->requestId);
    meta.set_start_time(ad->loadedTime);
    meta.set_end_time(TimeOrNow(eventTime));
    // True only for a rewarded video whose reward has been recorded; other formats report false
    // even after a reward.
    meta.set_ad_finish(format == AdFormat::rewardedvideo && ad->rewardedTime > 0);
    meta.set_duration(GetAdDuration(name, *ad));
  } else if (name == EventName::ad_impression) {
    AdHelperLog::D("Not find Ad : {}", adInfo.AdUnitIdentifier);
  }
  AdHelperLog::D("BuildAdEvent :{}, RequestId :{} PlacementName :{} AdChanceName :{} Duration :{} RiskScore :{}",
                 event.event_name(), event.request_id(), meta.placement_name(), meta.ad_chance_name(), meta.duration(),
                 meta.risk_score());
  return event;
}

GEvent BuildAdChance(const std::string& chanceName, const std::string& placementName, const std::string& placementId,
                     AdFormat format, int64_t eventTime) {
  GEvent event = NewEvent(EventName::ad_chance, eventTime);
  // The placement id goes where other events carry their ad unit.
  AddMeta(event, format, placementId, placementName).set_ad_chance_name(chanceName);
  return event;
}

GEvent BuildSlotEvent(int slotId, float value, int64_t eventTime) {
  GEvent event = NewEvent(EventName::slot_event, eventTime);
  event.mutable_event_meta()->set_slot_id(slotId);
  event.mutable_event_meta()->set_value(value);
  return event;
}

GEvent BuildSessionDurationEvent(int64_t duration, int64_t eventTime) {
  GEvent event = NewEvent(EventName::session_duration_event, eventTime);
  event.mutable_event_meta()->set_duration(duration);
  return event;
}

std::optional<GEvent> BuildDeviceInfoEvent(bool force) {
  // The exchange stands first so that forced calls set the flag too: after a forced event, an
  // unforced call returns nothing. Unforced calls alone give one event and then none.
  if (std::exchange(hasReportDeviceInfo, true) && !force) return std::nullopt;
  GEvent event = NewEvent(EventName::device_event, kNow);
  AddRiskScore(*event.mutable_event_meta());
  return event;
}

}  // namespace quillet::helper::EventFactory
