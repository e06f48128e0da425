#pragma once

#include "core/Prelude.h"

namespace quillet::helper {

/// What events tell of the device and the app.
struct DeviceFields {
  /// The advertising id.
  std::string gaid;
  std::string appVersionName;
  int appVersionCode = -1;
  std::string appBundle;
  std::string countryCode;
  /// "sim" or "setting".
  std::string countrySource;
  std::string deviceModel;
  /// "Phone" or "Pad".
  std::string deviceType;
  std::string deviceBrand;
  std::string osVersion;
  std::string language;
  std::string carrierId;
  /// "750x1334".
  std::string screenPixels;
  /// Seconds from UTC, daylight saving not counted.
  int timeZone = 0;
  /// The address from which the internet sees the device.
  std::string globalIP;
};

/// Gathers the device's facts on the main thread and hands them to any other.
class DeviceUtils {
 public:
  static constexpr const char* kPlatform = "Android";
  static constexpr const char* kPad = "Pad";

  /// Loads the fields in the next frame, and then looks the address up.
  static void PrepareFieldsAsync();
  static DeviceFields Fields();
  /// A failed lookup keeps the earlier address. Either way `onComplete` runs, on the request's thread.
  static void RefreshGlobalIP(Action onComplete = {});
};

}  // namespace quillet::helper
