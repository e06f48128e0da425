#include "services/device/Devices.h"

#include <algorithm>

#include "core/PlayerInfo.h"
#include "platform/SystemInfo.h"
#include "platform/Text.h"
#include "services/sdk/DeviceSdks.h"

namespace {

constexpr int64_t CRASH_FREE_CD = 7 * 24 * 3600;
constexpr int FAST_BLUR_MAX_MEM_SIZE = 3072;

constexpr std::string_view kCrashDevices[] = {
    "Xiaomi Redmi 7A",     "Xiaomi Redmi 8A",    "motorola moto e(7i) power", "motorola moto e(6) plus",
    "motorola moto e(6i)", "motorola moto e(7)", "motorola moto e(7) power",  "motorola moto e(6s)"};

constexpr std::string_view kLowGPUs[] = {
    "Adreno (TM) 302", "Adreno (TM) 304", "Adreno (TM) 305",      "Adreno (TM) 306",     "Adreno (TM) 308",
    "Adreno (TM) 320", "Adreno (TM) 330", "Adreno (TM) 405",      "Adreno (TM) 418",     "Adreno (TM) 420",
    "Adreno (TM) 504", "Adreno (TM) 505", "Adreno (TM) 506",      "Adreno (TM) 508",     "Adreno (TM) 509",
    "Adreno (TM) 510", "Adreno (TM) 512", "PowerVR Rogue GE8300", "PowerVR Rogue GE8100"};

/// The languages whose code is their own in upper case, and those that go by another.
constexpr std::string_view kPlainLanguages[] = {"af", "ar", "eu", "bg", "ca", "zh", "cs", "da", "nl", "en", "et", "fo",
                                                "fi", "fr", "de", "el", "hu", "is", "it", "ja", "ko", "lv", "lt", "no",
                                                "pl", "pt", "ro", "ru", "sk", "sl", "es", "sv", "th", "tr", "uk", "vi"};
constexpr std::pair<std::string_view, std::string_view> kRenamedLanguages[] = {
    {"be", "BY"}, {"he", "IW"}, {"id", "IN"}, {"nb", "NO"}, {"nn", "NO"}, {"sr", "SH"}, {"hr", "SH"}};

bool IsListed(const auto& list, std::string_view name) { return std::ranges::count(list, name) > 0; }

}  // namespace

bool Devices::IsIOS() { return Sdk<INativeApi>().GetFacts().os == INativeApi::Os::IOS; }

bool Devices::IsAndroid() { return Sdk<INativeApi>().GetFacts().os == INativeApi::Os::Android; }

std::string Devices::GetMobileOSVersion() { return Sdk<INativeApi>().GetFacts().osVersion; }

std::string Devices::GetIso3166CountryCode() {
  const std::string language = SystemInfo::LanguageCode();
  for (const auto& [name, code] : kRenamedLanguages) {
    if (name == language) return std::string(code);
  }
  return IsListed(kPlainLanguages, language) ? Text::ToUpper(language) : "EN";
}

bool PerformanceUtil::IsLowDevice() {
  if (IsListed(kCrashDevices, SystemInfo::DeviceModel()) || IsListed(kLowGPUs, SystemInfo::Graphics().name))
    return true;
  return Clock::UnixSeconds() - PlayerInfo::Instance().AppCenterCrashTimestamp() <= CRASH_FREE_CD;
}

bool PerformanceUtil::UseFastBlur() { return SystemInfo::MemoryMb() <= FAST_BLUR_MAX_MEM_SIZE || IsLowDevice(); }

std::string IPManager::GetIP(ADDRESSFAM family) {
  std::string last;
  for (const std::string& address : SystemInfo::IpAddresses()) {
    if (Text::Contains(address, ":") == (family == ADDRESSFAM::IPv6)) last = address;
  }
  return last;
}
