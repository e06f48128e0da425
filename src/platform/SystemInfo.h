#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct GraphicsInfo {
  std::string name;
  /// 0 where the driver does not tell.
  int memoryMb = 0;
  int maxTextureSize = 0;
  bool multithreaded = false;
  bool supportsAstc = false;
};

/// Facts about the device and its user's locale.
class SystemInfo {
 public:
  /// "en_US" when the device names none.
  static std::string Locale();
  /// The locale's parts: "en" and "US". The country may be empty.
  static std::string LanguageCode();
  static std::string CountryCode();
  /// The language's English name: "English", "German".
  static std::string LanguageName();
  /// Overrides the device's locale, as "pt_BR".
  static void SetLocale(std::string_view locale);

  /// The kernel's release, such as "6.1.0".
  static std::string OsVersion();
  static std::string DeviceBrand();
  static std::string DeviceModel();
  static std::string ProcessorType();
  static int ProcessorCount();
  /// 0 when unknown.
  static int ProcessorMhz();
  static int MemoryMb();
  /// Empty until whoever draws has set it.
  static GraphicsInfo Graphics();
  static void SetGraphics(GraphicsInfo graphics);
  /// The IPv4 and IPv6 addresses of the network interfaces, in the system's order.
  static std::vector<std::string> IpAddresses();
  /// 32 hex digits, made up once for each data folder; they tell nothing about the machine.
  static std::string DeviceUniqueIdentifier();
};

}  // namespace platform
