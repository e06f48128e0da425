/*
 * Answers questions about the machine from the kernel, the files under /sys, ICU and the key
 * store. The locale override and the graphics facts are set from outside and shared under one
 * mutex, which is held just long enough to copy them. Kernel, processor, memory and network facts
 * are read afresh at each call, with a fallback where the system says nothing, while the device's
 * identifier is made once and then stored.
 */
#include "platform/SystemInfo.h"

#include <ifaddrs.h>
#include <netdb.h>
#include <sys/utsname.h>
#include <unicode/locid.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <thread>

#include "platform/Crypto.h"
#include "platform/KeyStore.h"
#include "platform/Text.h"

namespace platform {
namespace {

std::mutex factsMutex;
std::string chosenLocale;
GraphicsInfo knownGraphics;

// Takes the mutex itself, which is not recursive, so a caller must not hold it. An empty override
// means ICU's default locale.
icu::Locale CurrentLocale() {
  const std::lock_guard guard(factsMutex);
  return chosenLocale.empty() ? icu::Locale::getDefault() : icu::Locale(chosenLocale.c_str());
}

utsname Kernel() {
  utsname kernel{};
  uname(&kernel);
  return kernel;
}

std::string FirmwareFact(const std::string& name, std::string_view fallback) {
  std::string line;
  // A file that is missing or unreadable leaves the line empty, and the fallback is used.
  std::getline(std::ifstream("/sys/class/dmi/id/" + name), line);
  return Text::Trim(Text::IsBlank(line) ? fallback : line);
}

}  // namespace

std::string SystemInfo::Locale() {
  const std::string country = CountryCode();
  return country.empty() ? LanguageCode() : LanguageCode() + "_" + country;
}

std::string SystemInfo::LanguageCode() {
  const std::string code = CurrentLocale().getLanguage();
  return code.size() < 2 ? "en" : code;
}

std::string SystemInfo::CountryCode() {
  const icu::Locale locale = CurrentLocale();
  // The same test as in `LanguageCode`, so both fall back together: "_DE" has no language and
  // becomes "en_US", not "en_DE".
  return std::string_view(locale.getLanguage()).size() < 2 ? "US" : locale.getCountry();
}

std::string SystemInfo::LanguageName() {
  icu::UnicodeString name;
  std::string text;
  return icu::Locale(LanguageCode().c_str()).getDisplayLanguage(icu::Locale::getEnglish(), name).toUTF8String(text);
}

void SystemInfo::SetLocale(std::string_view locale) {
  const std::lock_guard guard(factsMutex);
  chosenLocale = locale;
}

// "6.1.0-13-amd64" becomes "6.1.0".
std::string SystemInfo::OsVersion() { return Text::Split(Kernel().release, '-').front(); }

std::string SystemInfo::DeviceBrand() { return FirmwareFact("sys_vendor", "Generic"); }

std::string SystemInfo::DeviceModel() { return FirmwareFact("product_name", "PC"); }

std::string SystemInfo::ProcessorType() { return Kernel().machine; }

// The library may answer 0 when it cannot tell, so at least one is reported.
int SystemInfo::ProcessorCount() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

int SystemInfo::ProcessorMhz() {
  int kilohertz = 0;
  // Without the file nothing is read and the 0 stays; 3600000 kHz gives 3600.
  std::ifstream("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq") >> kilohertz;
  return kilohertz / 1000;
}

GraphicsInfo SystemInfo::Graphics() {
  const std::lock_guard guard(factsMutex);
  return knownGraphics;
}

void SystemInfo::SetGraphics(GraphicsInfo graphics) {
  const std::lock_guard guard(factsMutex);
  knownGraphics = std::move(graphics);
}

std::vector<std::string> SystemInfo::IpAddresses() {
  ifaddrs* first = nullptr;
  if (getifaddrs(&first) != 0) return {};
  // Frees the whole list on every way out, so entries may be used only within this method.
  const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> list(first, freeifaddrs);
  std::vector<std::string> addresses;
  for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
    char text[NI_MAXHOST];
    // This fails for the entries that are not IP addresses.
    if (getnameinfo(entry->ifa_addr, sizeof(sockaddr_in6), text, sizeof text, nullptr, 0, NI_NUMERICHOST) == 0) {
      addresses.emplace_back(text);
    }
  }
  return addresses;
}

// The product is formed first, then shifted down to mebibytes: 4194304 pages of 4096 bytes give
// 16384.
int SystemInfo::MemoryMb() { return static_cast<int>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) >> 20); }

std::string SystemInfo::DeviceUniqueIdentifier() {
  constexpr std::string_view kName = "device-id";
  static std::mutex mutex;
  // Held from the lookup to the store, so that two threads asking for the first time cannot make
  // two different identifiers. An empty stored value counts as none.
  const std::lock_guard guard(mutex);
  if (const auto stored = KeyStore::Get(kName); stored && !stored->empty()) return *stored;
  std::string id = Text::Replace(Crypto::NewGuid(), "-", "");
  KeyStore::Set(kName, id);
  return id;
}

}  // namespace platform
