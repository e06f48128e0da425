/*
 * Fills one shared record of device facts from three sources: the advertising id, the native facts
 * and a web lookup of the public address. Each source writes its own fields under the lock, so
 * they may finish in any order, and a reader can get a copy in which some fields are still blank.
 * The preparation starts all three from the main thread, and the address can be refreshed alone
 * later.
 */
#include "adevents/device/DeviceUtils.h"

#include <arpa/inet.h>

#include <cmath>

#include "adevents/AdHelperLog.h"
#include "adevents/ThreadSwitcher.h"
#include "adevents/upload/CHttpUtils.h"
#include "engine/Engine.h"
#include "platform/MainThread.h"
#include "platform/SystemInfo.h"
#include "platform/Text.h"
#include "services/device/Devices.h"
#include "services/device/IDs.h"
#include "services/sdk/DeviceSdks.h"

namespace quillet::helper {
namespace {

constexpr double kDpPerInch = 160;
constexpr double kSmallestPadInches = 7;

Shared<DeviceFields> fields;

void LoadGaid() {
  const auto store = [](const std::string& gaid) { fields.Update([&](DeviceFields& held) { held.gaid = gaid; }); };
  const auto [gaid, error] = ids::IDs::Instance().GetGAID();
  // INIT_ERR also ends the search here, with whatever id came along; any other error falls through
  // to the asynchronous request, which stores an id only on success.
  if (error == ids::IDsError::NOT_ERR || error == ids::IDsError::INIT_ERR) return store(gaid);
  ids::IDs::Instance().GetGAIDAsync(nullptr, [store](const ids::IdResult& result) {
    if (result.error == ids::IDsError::NOT_ERR) store(result.id);
  });
}

void LoadFacts(DeviceFields& device) {
  const INativeApi& native = Sdk<INativeApi>();
  const INativeApi::Facts& facts = native.GetFacts();
  // 360x640 dp has a diagonal of about 734 dp, or 4.6 inches, and is a phone; 768x1024 dp gives
  // 1280 dp, or 8 inches, and is a pad.
  const double diagonalInches = std::hypot(facts.screenWidthDp, facts.screenHeightDp) / kDpPerInch;
  device.appVersionName = AppInfo::VersionName();
  device.appVersionCode = AppInfo::VersionCode();
  device.appBundle = AppInfo::Identifier();
  device.countryCode = Text::ToUpper(facts.simCountry.empty() ? native.CountryCode() : facts.simCountry);
  device.countrySource = facts.simCountry.empty() ? "setting" : "sim";
  device.deviceModel = facts.model;
  device.deviceType = diagonalInches < kSmallestPadInches ? "Phone" : DeviceUtils::kPad;
  device.deviceBrand = facts.brand;
  device.osVersion = facts.osVersion;
  device.language = SystemInfo::LanguageCode();
  device.carrierId = facts.networkOperator.empty() ? facts.simCode : facts.networkOperator;
  device.screenPixels = fmt::format("{:.0f}x{:.0f}", Screen::Size().x, Screen::Size().y);
}

bool IsIpAddress(const std::string& text) {
  // An IPv6 buffer is large enough for the IPv4 result too, so one serves both attempts.
  in6_addr parsed;
  // inet_pton stops at the first null character, so without this test an address followed by a
  // null and more text would pass.
  if (text.find('\0') != text.npos) return false;
  return inet_pton(AF_INET, text.c_str(), &parsed) == 1 || inet_pton(AF_INET6, text.c_str(), &parsed) == 1;
}

}  // namespace

void DeviceUtils::PrepareFieldsAsync() {
  MainThread::Post(nullptr, [] {
    LoadGaid();
    // LoadFacts runs while the lock is held, so it must not call Fields() or start another update,
    // which would lock the same mutex twice on one thread.
    fields.Update(LoadFacts);
    RefreshGlobalIP();
  });
}

DeviceFields DeviceUtils::Fields() {
  DeviceFields device = fields.Get();
  // Worked out on each call and not stored, so a change of time zone during the run reaches the
  // next event.
  device.timeZone = static_cast<int>(TimeZone::BaseUtcOffset().count());
  return device;
}

void DeviceUtils::RefreshGlobalIP(Action onComplete) {
  const auto onReply = [onComplete](const HttpResponse& response) {
    const std::string address = Text::Trim(response.body);
    const bool found = CHttpUtils::Succeeded(response) && IsIpAddress(address);
    if (found) fields.Update([&](DeviceFields& held) { held.globalIP = address; });
    AdHelperLog::D("refreshIP {} {}", found ? "success" : "failed", address);
    // Called after the update, so the callback finds a new address in Fields().
    if (onComplete) onComplete();
  };
  CHttpUtils::HttpAsyncRequest({.url = CHttpUtils::ServiceUrl("adevents.ip_lookup_url")}, onReply);
}

}  // namespace quillet::helper
