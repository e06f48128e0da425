#pragma once

#include "core/Prelude.h"
#include "platform/JsonFwd.h"

/// Every question that the game asks of the app's native layer. The device facts may be read on any thread.
class NativeCaller {
 public:
  static void HideLoading();
  /// Null when the device reports none.
  static Json GetSafeAreaInfo();
  static bool HaveExtraTopSafeDistance();
  static float GetFontScale();
  /// In density-independent pixels.
  static int GetScreenWidthDp();
  static int GetScreenHeightDp();

  static std::string GetAndroidDeviceBrand();
  static std::string GetMobileDeviceModel();
  static std::string GetCpu();
  static std::string GetOSVersion();
  /// The system's API level.
  static std::string getCurSDK();
  /// The advertising id.
  static std::string GetGAID();

  /// "US"; upper-case it before comparing.
  static std::string GetLocalCountry();
  /// "en_US".
  static std::string GetLanguageCode();
  /// The SIM's operator code, whose first three characters are its country; empty without a SIM.
  static std::string GetSimCode();
  /// The zone's standard offset from UTC, in milliseconds.
  static int GetTimeZone();
  /// The region of the system's locale, in upper case.
  static std::string GetIapCountryCode();

  /// When the player came back from, and left for, clicked ads of a format, in Unix milliseconds:
  /// "return1,return2_leave1,leave2". Empty when there were none.
  static std::string GetAdReturnTimeStr(const std::string& adFormat);
  static void ClearAdReturnTimeInfo(const std::string& adFormat);
  /// Unix seconds at which the app was last active; 0 when unknown.
  static int64_t GetLastActiveTime();

  /// Hands a link to the system's browser or mail program. An address without a scheme names a page that ships with
  /// the game ("pages/privacy.html", or without its ".html"), which opens as a file.
  static void OpenURL(const std::string& url);
  /// Opens a mail to support that names the version and the player.
  static void SendFeedbackEmail();

  // What only the other mobile platform can answer.
  static std::string GetIOSDeviceType() { return {}; }
  static std::string getIdfa() { return {}; }
  static std::string getIdfv() { return {}; }
  static std::string GetIosAppVersionName() { return "1.0.0"; }
  static int GetIosAppVersionCode() { return 1; }
  static int GetTimeZoneSeconds() { return 0; }
};
