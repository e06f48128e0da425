#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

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

  /// "Linux", and its release such as "6.1.0".
  static std::string OsName();
  static std::string OsVersion();
  static std::string DeviceBrand();
  static std::string DeviceModel();
  static std::string ProcessorType();
  static int ProcessorCount();
  static int MemoryMb();
  /// Of the disk that holds the data folder.
  static int64_t FreeDiskBytes();
  static int64_t TotalDiskBytes();
  /// 32 hex digits, made up once for each data folder; they tell nothing about the machine.
  static std::string DeviceUniqueIdentifier();
};

}  // namespace platform
