#pragma once

#include "core/Prelude.h"

/// The app's identity and version.
class AppInfo {
 public:
  static std::string ProductName() { return "Tessaly"; }
  static std::string VersionName() { return "2.0.0"; }
  static int VersionCode() { return 2000; }
  static std::string Identifier() { return "com.tolvanu.words"; }
  /// The platform name that the web services expect.
  static std::string Platform() { return "android"; }
  /// The system that the game runs on, as support reads it.
  static std::string SystemName() {
#if defined(__linux__)
    return "linux";
#elif defined(_WIN32)
    return "windows";
#elif defined(__APPLE__)
    return "macos";
#else
    return "desktop";
#endif
  }
};

/// Margins of the screen, in pixels, that a notch or a rounded corner hides.
struct DeviceSafeArea {
  int bottom = 0;
  int top = 0;
  int left = 0;
  int right = 0;
};

/// What kind of device the game runs on.
class Devices {
 public:
  static bool IsIOS();
  static bool IsAndroid();
  static bool IsMobile() { return IsIOS() || IsAndroid(); }
  static std::string GetMobileOSVersion();
  /// A two-letter code for the system's language; "EN" for one that has none.
  static std::string GetIso3166CountryCode();
  static DeviceSafeArea GetRawSafeArea() { return {}; }
};

struct SystemUtil {
  /// The usual culture of a language: "pt-PT" for "pt", and "zz-US" for one that is not known.
  static std::string CountryCode(std::string_view language);
};

/// What this platform's build offers.
struct PlatformConf {
  static constexpr bool ISLogConsole = false;
  static constexpr bool IsBuildOpen = true;
  static constexpr bool IsDailyChallengeOpen = true;
  static constexpr bool IsFaceBookOpen = true;
  /// The invalid-traffic servers know the app by its bundle identifier.
  static constexpr bool UseIvtBundleId = true;
};

/// Tells the devices that should be spared costly effects.
class PerformanceUtil {
 public:
  /// A model or GPU known to struggle, or a crash within the last week.
  static bool IsLowDevice();
  static bool UseFastBlur();
};

enum class ADDRESSFAM { IPv4, IPv6 };

class IPManager {
 public:
  /// The device's own address: the last one that its interfaces list, or empty.
  static std::string GetIP(ADDRESSFAM family);
};
