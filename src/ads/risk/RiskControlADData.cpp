/*
 * Builds the JSON records for the risk collector from an ad step or from the device's state. An
 * event record has two layers: an outer object with fields common to the events, filled by
 * CommondAdData, and an inner meta object with the fields of that one step. Most steps pass
 * through StepData, which adds the ad's own fields to the meta; the request summary builds its
 * meta itself because it nests a list of requests. Device and player values are read at the moment
 * a record is built, not when the step fired.
 */
#include "ads/risk/RiskControlADData.h"

#include "ads/adapter/AdInfo.h"
#include "ads/ivt/IVTPreventionManager.h"
#include "engine/Engine.h"
#include "platform/Json.h"
#include "platform/SystemInfo.h"
#include "services/analytics/pipeline/DataCollector.h"
#include "services/device/Devices.h"
#include "services/device/NativeCaller.h"
#include "services/device/NetworkChecker.h"
#include "services/device/PlayerInfo.h"
#include "services/modules/SysModules.h"

namespace RiskControlADData {
namespace {

// The numeric value is sent as the event type and also indexes EVENT_NAMES, so the order is part
// of the record format. ad_click, for instance, goes out as 3 with the name "ad_click". A new
// event belongs at the end of both lists, or the numbers of the existing ones shift.
enum EVENT_TYPE { request_summary, ad_chance, ad_impression, ad_click, ad_return, ad_reward };
constexpr const char* EVENT_NAMES[] = {"request_summary", "ad_chance", "ad_impression",
                                       "ad_click",        "ad_return", "ad_reward"};
// Shared by event and device records. It is sent as text, while kApiVersion is sent as a number.
constexpr const char* kGdprStatus = "2";
constexpr int kApiVersion = 1;

// clang-format off
/// The languages that the collector knows.
constexpr std::string_view kLanguages[] = {
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech", "Danish", "Dutch",
    "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek", "Hebrew", "Hungarian", "Icelandic",
    "Indonesian", "Italian", "Japanese", "Korean", "Latvian", "Lithuanian", "Norwegian", "Polish", "Portuguese",
    "Romanian", "Russian", "Slovak", "Slovenian", "Spanish", "Swedish", "Thai", "Turkish", "Ukrainian", "Vietnamese"};
// clang-format on

std::string_view Language() {
  const std::string locale = SystemInfo::Locale(), name = SystemInfo::LanguageName();
  // The locale decides between the two Chinese scripts before the list is searched, since the
  // list's plain "Chinese" would match both by prefix. Other Chinese locales fall through to that
  // entry.
  if (locale == "zh_CN" || locale == "zh_SG") return "ChineseSimplified";
  if (locale == "zh_TW" || locale == "zh_HK") return "ChineseTraditional";
  // Two languages share one name at the collector, and neither is in the list.
  if (name == "Serbian" || name == "Croatian") return "SerboCroatian";
  // A prefix match lets a name with a region still be found: "Portuguese (Brazil)" gives
  // "Portuguese". The result points into string literals, so it stays valid after the local name
  // is gone.
  const auto known = std::ranges::find_if(kLanguages, [&](auto language) { return name.starts_with(language); });
  return known == std::end(kLanguages) ? "Unknown" : *known;
}

// Works on one level only and copies nested objects and arrays as they are, so callers filter
// inner objects themselves. Numbers such as 0 and empty objects are kept; a missing field
// therefore means null or empty text, not zero.
Json RemoveNullProperties(const Json& object) {
  Json kept = Json::object();
  for (const auto& member : object.items()) {
    if (!member.value().is_null() && member.value() != "") kept[member.key()] = member.value();
  }
  return kept;
}

std::string GetNetworkStatus() {
  const NetworkReachability network = NetworkChecker::Current();
  // The codes are texts: "1" for a local network, "4" for a carrier's, and "0" for any other
  // state.
  if (network == NetworkReachability::ViaLocalAreaNetwork) return "1";
  return network == NetworkReachability::ViaCarrierDataNetwork ? "4" : "0";
}

std::string GetPlavementName(AdType type) {
  // The suffix marks records built while the prevention state is anything but NoPrevention: a
  // rewarded ad is then "RewardFerrow". For other ad types the name is empty, and
  // RemoveNullProperties drops the field.
  const std::string suffix = IVTPreventionManager::Instance().IVTState() == IVTStatus::NoPrevention ? "" : "Ferrow";
  if (type == AdType::Banner) return "Banner" + suffix;
  if (type == AdType::Reward) return "Reward" + suffix;
  return type == AdType::Interstitial ? "Interstitial" + suffix : "";
}

// From milliseconds to whole seconds: 3600000 becomes 3600.
int TimeZoneSeconds() { return NativeCaller::GetTimeZone() / 1000; }
std::string AppsFlyerId() { return SysModules::Instance().AppsFlyer().AppsFlyerId(); }
std::string AppInstanceId() { return SysModules::Instance().FirebaseModule().InstanceId(); }
bool HasGaid() { return !NativeCaller::GetGAID().empty(); }
// Uid and UidType test the same condition and must stay in step, because the type tells the
// collector which kind of id it got: "0" for the GAID, "3" for the user id that replaces it when
// the GAID is empty.
std::string Uid() { return HasGaid() ? NativeCaller::GetGAID() : PlayerInfo::Instance().GetUserId(); }
std::string UidType() { return HasGaid() ? "0" : "3"; }

// These three are null, and so left out, without an ad.
Json Vendor(const RiskUploadData& step) { return step.AdInfo ? Json(step.AdInfo->Vendor()) : Json(); }
Json AdId(const RiskUploadData& step) { return step.AdInfo ? Json(step.AdInfo->VerdorAdId()) : Json(); }
Json Ecpm(const RiskUploadData& step) {
  // Negative revenue counts as 0, so a reported -1 does not become a negative eCPM.
  return step.AdInfo ? Json(std::max(step.AdInfo->Revenue(), 0.0) * RevenueToEcpm) : Json();
}

Json CommondAdData(EVENT_TYPE type, const RiskUploadData& step, const Json& meta) {
  auto& player = PlayerInfo::Instance();
  // The meta is filtered separately because the outer pass does not look inside it. Without an ad
  // the request id is an empty text, so that field drops out too.
  return RemoveNullProperties({{"vd_ad_common_gdpr_status", kGdprStatus},
                               {"vd_ad_common_uuid", player.GetUserId()},
                               {"vd_ad_common_gaid", NativeCaller::GetGAID()},
                               {"vd_device_customer_user_id", player.GetUserUniqueIdentiferCode()},
                               {"vd_ad_common_event_time", step.FiredTime},
                               {"vd_ad_common_time_zone", TimeZoneSeconds()},
                               {"vd_appsflyer_id", AppsFlyerId()},
                               {"vd_ad_common_event_type", static_cast<int>(type)},
                               {"vd_ad_common_event_meta", RemoveNullProperties(meta)},
                               {"vd_ad_common_event_name", EVENT_NAMES[type]},
                               {"vd_ad_common_request_id", step.AdInfo ? step.AdInfo->RequestId() : ""},
                               {"vd_ad_common_network_type", GetNetworkStatus()},
                               {"vd_ad_common_placement_name", GetPlavementName(step.Type)},
                               {"vd_ad_common_app_bundle", AppInfo::Identifier()},
                               {"vd_ad_common_app_version_name", AppInfo::VersionName()},
                               {"vd_ad_common_app_version_code", AppInfo::VersionCode()},
                               {"vd_ad_common_apiv", kApiVersion},
                               {"vd_device_platform", AppInfo::Platform()},
                               {"vd_device_country", DataCollector::Country()},
                               {"vd_device_device_model", SystemInfo::DeviceModel()},
                               {"vd_device_os_version", NativeCaller::GetOSVersion()},
                               {"vd_device_uid", Uid()},
                               {"vd_device_uid_type", UidType()},
                               {"vd_app_instance_id", AppInstanceId()}});
}

/// The step's own `details` stand between what the ad is and what it pays.
Json StepData(EVENT_TYPE type, const RiskUploadData& step, const Json& details) {
  Json meta = {{"vd_ad_ad_chance_name", step.ChanceName},
               {"vd_ad_ad_format", AdConstant::AdFormat(step.Type)},
               {"vd_ad_vendor", Vendor(step)},
               {"vd_ad_id", AdId(step)}};
  // A key in details replaces an equal key set above. The eCPM is written afterwards, so details
  // cannot replace it. Nulls may stay in the meta here, since CommondAdData removes them.
  meta.update(details);
  meta["vd_ad_ecpm"] = Ecpm(step);
  return CommondAdData(type, step, meta);
}

}  // namespace

Json AdSummaryData(const RiskUploadData& step) {
  const std::string format = AdConstant::AdFormat(step.Type);
  // Filtered here because the request ends up inside an array, which the later passes copy
  // unchanged. A failed load has no ad, so its request keeps the format, the duration and the
  // error code as its result.
  const Json request = RemoveNullProperties({{"vd_ad_ad_format", format},
                                             {"vd_ad_vendor", Vendor(step)},
                                             {"vd_ad_id", AdId(step)},
                                             {"vd_ad_duration", step.Duration},
                                             {"vd_ad_load_result", step.Result},
                                             {"vd_ad_ecpm", Ecpm(step)}});
  // The format and eCPM stand both in the meta and in the request. Json::array makes the single
  // request a list of one.
  return CommondAdData(
      request_summary, step,
      {{"vd_ad_ad_format", format}, {"vd_ad_ecpm", Ecpm(step)}, {"vd_ad_request_list", Json::array({request})}});
}

Json ADChanceData(const RiskUploadData& step) {
  // OnAdChance sets the start to the fired time and leaves the duration at 0; both are sent, as
  // zeros are not dropped.
  return StepData(ad_chance, step, {{"vd_ad_start_time", step.StartTime}, {"vd_ad_duration", step.Duration}});
}

Json ADImpressionData(const RiskUploadData& step) {
  return StepData(
      ad_impression, step,
      {{"vd_ad_start_time", step.StartTime}, {"vd_ad_end_time", step.EndTime}, {"vd_ad_duration", step.Duration}});
}

Json ADClickData(const RiskUploadData& step) {
  // 32 bits hold about 24.8 days of milliseconds. The -1 of an unknown duration passes through
  // unchanged.
  return StepData(ad_click, step, {{"vd_ad_duration", static_cast<int32_t>(step.Duration)}});
}

Json ADReturnData(const RiskUploadData& step) { return StepData(ad_return, step, {{"vd_ad_duration", step.Duration}}); }

Json ADRewardData(const RiskUploadData& step) {
  return StepData(ad_reward, step,
                  {{"vd_ad_duration", static_cast<int32_t>(step.Duration)}, {"vd_ad_ad_finish", step.Finish ? 1 : 0}});
}

Json DeviceInfoData() {
  auto& player = PlayerInfo::Instance();
  // Belongs to no ad step, so the event time is the present. The screen is written height first,
  // without decimals: a width of 1080 and a height of 2400 give "2400*1080". The memory size is
  // sent as text. Uid and its type follow the same rule as in event records, so both kinds of
  // record name the device alike.
  return RemoveNullProperties({{"vd_ad_common_event_time", Clock::UnixMs()},
                               {"vd_device_gdpr_status", kGdprStatus},
                               {"vd_device_ip", IPManager::GetIP(ADDRESSFAM::IPv4)},
                               {"vd_device_app_bundle", AppInfo::Identifier()},
                               {"vd_device_app_version_name", AppInfo::VersionName()},
                               {"vd_device_app_version_code", AppInfo::VersionCode()},
                               {"vd_device_cpu_model", NativeCaller::GetCpu()},
                               {"vd_device_sdk_int", NativeCaller::getCurSDK()},
                               {"vd_device_gaid", NativeCaller::GetGAID()},
                               {"vd_device_ram", std::to_string(SystemInfo::MemoryMb())},
                               {"vd_device_screen", fmt::format("{:.0f}*{:.0f}", Screen::Size().y, Screen::Size().x)},
                               {"vd_device_os_version", NativeCaller::GetOSVersion()},
                               {"vd_device_country", DataCollector::Country()},
                               {"vd_device_country_source", "setting"},
                               {"vd_device_platform", AppInfo::Platform()},
                               {"vd_device_device_type", Devices::IsMobile() ? "Handheld" : "Desktop"},
                               {"vd_device_device_band", SystemInfo::DeviceBrand()},
                               {"vd_device_device_model", SystemInfo::DeviceModel()},
                               {"vd_device_language", Language()},
                               {"vd_device_uuid", player.GetUserId()},
                               {"vd_device_time_zone", TimeZoneSeconds()},
                               {"vd_device_customer_user_id", player.GetUserUniqueIdentiferCode()},
                               {"vd_device_apiv", kApiVersion},
                               {"vd_ad_common_network_type", GetNetworkStatus()},
                               {"vd_device_uid", Uid()},
                               {"vd_device_uid_type", UidType()},
                               {"vd_appsflyer_id", AppsFlyerId()},
                               {"vd_app_instance_id", AppInstanceId()}});
}

}  // namespace RiskControlADData
