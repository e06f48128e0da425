/*
 * Answers questions about the device from three sources: the native layer's facts, SystemInfo, and
 * the fixed tables below. The language table serves two different lookups, and the model and GPU
 * tables feed the low-device test, on which the blur choice builds in turn. Nothing is cached
 * here, so each call reads its source again.
 */
#include "services/device/Devices.h"

#include <algorithm>

#include "platform/SystemInfo.h"
#include "platform/Text.h"
#include "services/device/PlayerInfo.h"
#include "services/sdk/DeviceSdks.h"

namespace {

// In seconds, like the timestamps it is compared with: 604800.
constexpr int64_t CRASH_FREE_CD = 7 * 24 * 3600;
constexpr int FAST_BLUR_MAX_MEM_SIZE = 3072;

// Compared as whole strings, case included, so an entry must match the reported model exactly.
constexpr std::string_view kCrashDevices[] = {
    "Xiaomi Redmi 7A",     "Xiaomi Redmi 8A",    "motorola moto e(7i) power", "motorola moto e(6) plus",
    "motorola moto e(6i)", "motorola moto e(7)", "motorola moto e(7) power",  "motorola moto e(6s)"};

constexpr std::string_view kLowGPUs[] = {
    "Adreno (TM) 302", "Adreno (TM) 304", "Adreno (TM) 305",      "Adreno (TM) 306",     "Adreno (TM) 308",
    "Adreno (TM) 320", "Adreno (TM) 330", "Adreno (TM) 405",      "Adreno (TM) 418",     "Adreno (TM) 420",
    "Adreno (TM) 504", "Adreno (TM) 505", "Adreno (TM) 506",      "Adreno (TM) 508",     "Adreno (TM) 509",
    "Adreno (TM) 510", "Adreno (TM) 512", "PowerVR Rogue GE8300", "PowerVR Rogue GE8100"};

struct SystemLanguage {
  std::string_view language;
  /// Mostly the language in upper case.
  const char* code;
  // Follows the language as it was asked for, not `code`: "he" gives "he-IL", although its code is
  // "IW".
  const char* usualCountry;
};
constexpr SystemLanguage kLanguages[] = {
    {"af", "AF", "ZA"}, {"ar", "AR", "SA"}, {"eu", "EU", "ES"}, {"be", "BY", "BY"}, {"bg", "BG", "BG"},
    {"ca", "CA", "ES"}, {"zh", "ZH", "CN"}, {"cs", "CS", "CZ"}, {"da", "DA", "DK"}, {"nl", "NL", "NL"},
    {"en", "EN", "US"}, {"et", "ET", "EE"}, {"fo", "FO", "FO"}, {"fi", "FI", "FI"}, {"fr", "FR", "FR"},
    {"de", "DE", "DE"}, {"el", "EL", "GR"}, {"he", "IW", "IL"}, {"hu", "HU", "HU"}, {"is", "IS", "IS"},
    {"id", "IN", "ID"}, {"it", "IT", "IT"}, {"ja", "JA", "JP"}, {"ko", "KO", "KR"}, {"lv", "LV", "LV"},
    {"lt", "LT", "LT"}, {"no", "NO", "NO"}, {"nb", "NO", "NO"}, {"nn", "NO", "NO"}, {"pl", "PL", "PL"},
    {"pt", "PT", "PT"}, {"ro", "RO", "RO"}, {"ru", "RU", "RU"}, {"sr", "SH", "RS"}, {"hr", "SH", "HR"},
    {"sk", "SK", "SK"}, {"sl", "SL", "SI"}, {"es", "ES", "ES"}, {"sv", "SV", "SE"}, {"th", "TH", "TH"},
    {"tr", "TR", "TR"}, {"uk", "UK", "UA"}, {"vi", "VI", "VN"}};

// Points into the constant table, so the result stays valid; null for a language not listed. Only
// the bare lower-case form matches: "pt" is found, "PT" and "pt-BR" are not.
const SystemLanguage* FindLanguage(std::string_view language) {
  const auto* found = std::ranges::find(kLanguages, language, &SystemLanguage::language);
  return found == std::end(kLanguages) ? nullptr : found;
}

bool IsListed(const auto& list, std::string_view name) { return std::ranges::count(list, name) > 0; }

}  // namespace

bool Devices::IsIOS() { return Sdk<INativeApi>().GetFacts().os == INativeApi::Os::IOS; }

bool Devices::IsAndroid() { return Sdk<INativeApi>().GetFacts().os == INativeApi::Os::Android; }

std::string Devices::GetMobileOSVersion() { return Sdk<INativeApi>().GetFacts().osVersion; }

std::string Devices::GetIso3166CountryCode() {
  // The answer stands for the language, not for a country: "ja" gives "JA", not "JP", and both
  // "sr" and "hr" give "SH".
  const SystemLanguage* known = FindLanguage(SystemInfo::LanguageCode());
  return known ? known->code : "EN";
}

std::string SystemUtil::CountryCode(std::string_view language) {
  const SystemLanguage* known = FindLanguage(language);
  return known ? std::string(language) + "-" + known->usualCountry : "zz-US";
}

bool PerformanceUtil::IsLowDevice() {
  if (IsListed(kCrashDevices, SystemInfo::DeviceModel()) || IsListed(kLowGPUs, SystemInfo::Graphics().name))
    return true;
  // A crash exactly 604800 seconds ago still counts. A timestamp of 0 lies far outside the week
  // and so does not mark the device.
  return Clock::UnixSeconds() - PlayerInfo::Instance().AppCenterCrashTimestamp() <= CRASH_FREE_CD;
}

// The limit is inclusive: 3072 MB gets the fast blur whatever the model, and 4096 MB gets it only
// on a low device.
bool PerformanceUtil::UseFastBlur() { return SystemInfo::MemoryMb() <= FAST_BLUR_MAX_MEM_SIZE || IsLowDevice(); }

std::string IPManager::GetIP(ADDRESSFAM family) {
  std::string last;
  for (const std::string& address : SystemInfo::IpAddresses()) {
    if (Text::Contains(address, ":") == (family == ADDRESSFAM::IPv6)) last = address;
  }
  return last;
}
