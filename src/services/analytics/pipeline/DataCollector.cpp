/*
 * Collects the fields that events share, and stamps single events with an id and a time.
 * BuildCommonParams merges the app version with three groups: device, player and ad channel. The
 * result is a snapshot, so a value that changes later, such as the channel once attribution
 * arrives, needs a new call.
 */
#include "services/analytics/pipeline/DataCollector.h"

#include "engine/Engine.h"
#include "platform/Crypto.h"
#include "platform/SystemInfo.h"
#include "platform/Text.h"
#include "services/device/Devices.h"
#include "services/device/NativeCaller.h"
#include "services/device/PlayerInfo.h"
#include "services/modules/SysModules.h"

using Analysis::Params;

namespace {

constexpr const char* kUnknown = "unknown";

Params DeviceFields() {
  const GraphicsInfo graphics = SystemInfo::Graphics();
  // Tells the pointer width of this build, not of the device. A 32-bit build on a processor whose
  // type contains "64" therefore reports sys_64_os as true and sys_64_processor as false.
  constexpr bool kIs64Bit = sizeof(void*) == 8;
  return {{"os_type", DataCollector::OS()},
          {"os_version", Devices::GetMobileOSVersion()},
          {"timezone", DataCollector::TimeZoneId()},
          {"models", SystemInfo::DeviceModel()},
          {"language", DataCollector::Language()},
          {"fontScale", NativeCaller::GetFontScale()},
          {"sys_graphic_mem", graphics.memoryMb},
          {"sys_graphic_device_name", graphics.name},
          {"sys_graphic_maxtexturesize", graphics.maxTextureSize},
          {"sys_graphic_multithread", graphics.multithreaded},
          {"sys_mem", SystemInfo::MemoryMb()},
          {"sys_processor_count", SystemInfo::ProcessorCount()},
          {"sys_processor_type", SystemInfo::ProcessorType()},
          {"sys_processor_frequency", SystemInfo::ProcessorMhz()},
          {"sys_64_os", kIs64Bit || Text::Contains(SystemInfo::ProcessorType(), "64")},
          {"sys_64_processor", kIs64Bit},
          {"sys_screen_width", static_cast<int>(Screen::Size().x)},
          {"sys_screen_height", static_cast<int>(Screen::Size().y)},
          {"sys_astc_support", graphics.supportsAstc}};
}

Params UserFields() {
  auto& player = PlayerInfo::Instance();
  // Lists and dates are flattened to text here: the test tags are joined with commas and the first
  // open time becomes an RFC 3339 string.
  return {{"user_id", player.GetUserId()},
          {"user_segment", player.Segment()},
          {"days_actually_login", player.DaysActuallyLogin()},
          {"days_to_install", player.DaysToInstall()},
          {"first_open_time", player.FirstOpenTime().ToRfc3339()},
          {"abtest_tags", Text::Join(player.ABTestTags(), ",")},
          {"first_version", player.FirstVersion()},
          {"first_version_code", player.FirstVersionCode()},
          {"country", DataCollector::Country()},
          {"ProductName", AppInfo::Identifier()},
          {"gaid", player.GetAdvertisingId()},
          {"cuid", player.GetUserUniqueIdentiferCode()}};
}

// Tries the sources in falling order: the named media source, organic, the UTM pair, Facebook, and
// at last "unknown". A media_source of "unknown" with utm_source "news" and utm_medium "mail"
// gives "news_mail"; without the medium it is "news".
std::string MediaSource(const ConversionData& data) {
  std::string source = data.media_source;
  // Only an empty source can become organic; a named one is kept whatever af_status says.
  if (source.empty() && data.af_status == "Organic") source = "organic";
  if (!source.empty() && source != kUnknown) return source;
  if (!data.utm_source.empty()) return data.utm_source + (data.utm_medium.empty() ? "" : "_" + data.utm_medium);
  return data.is_fb ? "Facebook Ads" : kUnknown;
}

Params ChannelFields() {
  // The modules must be up before their conversion data can be asked for. Until then the channel
  // is only this placeholder.
  if (!SysModules::Inited()) return {{"media_source", kUnknown}};
  const ConversionData& data = SysModules::Instance().AppsFlyer().GetConversionData();
  const Analysis::TextMap details = {{"campaign", data.campaign},     {"campaignId", data.campaignId},
                                     {"adset", data.adset},           {"adgroup", data.adgroup},
                                     {"adgroup_id", data.adgroup_id}, {"advertising_id", data.advertising_id},
                                     {"af_channel", data.af_channel}, {"af_adset", data.af_adset},
                                     {"af_ad", data.af_ad},           {"af_siteid", data.af_siteid}};
  Params fields = {{"media_source", MediaSource(data)}};
  for (const auto& [name, text] : details) {
    // An empty detail is left out altogether, while media_source is present in every result.
    if (!text.empty()) fields[name] = text;
  }
  return fields;
}

}  // namespace

Params DataCollector::BuildCommonParams() {
  Params params = {{"versioncode", AppInfo::VersionCode()}, {"versionname", AppInfo::VersionName()}};
  params.Merge(DeviceFields());
  params.Merge(UserFields());
  params.Merge(ChannelFields());
  return params;
}

// Changes the caller's event in place; a second call on the same event replaces its id.
std::string DataCollector::AppendEventId(Params& event) {
  std::string id = Crypto::NewGuid();
  event["event_id"] = id;
  return id;
}

std::string DataCollector::AppendTimestamp(Params& event) {
  std::string timestamp = DateTime::Now().ToRfc3339();
  event["timestamp"] = timestamp;
  return timestamp;
}

std::string DataCollector::OS() {
  if (Devices::IsIOS()) return "iOS";
  return Devices::IsAndroid() ? "Android" : "Desktop";
}

std::string DataCollector::TimeZoneId() { return TimeZone::Id(); }

// Keeps the part before the first underscore: "en_US" gives "en", while a code without one, such
// as "zh-Hans", stays whole.
std::string DataCollector::Language() { return Text::Split(NativeCaller::GetLanguageCode(), '_').front(); }

std::string DataCollector::Country() {
  const std::string country = NativeCaller::GetLocalCountry();
  return country.empty() ? kUnknown : country;
}
