#pragma once

#include "remoteconfig/sdk/base/TopicRecords.h"

namespace remoteconfig {

struct CustomUserProperty {
  /// The alternatives stand in the order of ContentType.
  using Value = std::variant<std::string, double, bool, int>;

  std::string name;
  ContentType contentType = ContentType::STRING;
  std::optional<Value> value;
};

/// The audience properties that the application has set.
struct CustomUserProperties {
  int version = 0;  ///< One more with every change.
  KeyedList<CustomUserProperty, &CustomUserProperty::name> properties;

  /// The version alone tells whether the server has seen this set.
  bool operator==(const CustomUserProperties& other) const { return version == other.version; }
};

/// A snapshot of what describes the user and the device to the server.
struct UserProperty {
  std::optional<std::string> accountId;
  std::optional<std::string> advertisingId;
  std::optional<int> qvId;  ///< The application's id at the server.
  std::optional<std::string> appVersion;
  std::optional<int> qvSegment;  ///< 0 to 99, drawn at the first start.
  std::optional<std::string> bundleId;
  std::optional<std::string> customerUserId;
  std::optional<CustomUserProperties> customUserProperties;
  std::optional<std::string> deviceBrand;
  std::optional<std::string> deviceId;
  std::optional<std::string> deviceModel;
  std::optional<std::string> deviceType;
  std::optional<GdprConsentStatus> gdprConsentStatus;
  std::optional<bool> getSampleData;
  std::optional<std::string> installAppVersion;
  std::optional<std::string> jsonId;
  std::optional<std::string> language;
  std::optional<std::string> localeCountry;
  std::optional<bool> newInitialUser;  ///< True, or absent, until the first successful download.
  std::optional<bool> newInitialUserObjects;
  std::optional<std::string> osVersion;
  std::optional<std::string> platform;
  std::optional<double> sampleRandom;
  std::optional<bool> sampleUser;
  std::optional<int> screenHeight;
  std::optional<int> screenWidth;
  std::optional<std::string> sdkVersion;
  std::optional<TimeSpan> serverTimeMillisOffset;  ///< Server time minus device UTC time.
  std::optional<std::string> simCountry;
  std::optional<std::string> timezone;  ///< The zone's system identifier.
  std::optional<bool> upgradeFromAppVersionWithoutQv;
  std::optional<int> userPropertyVersion;
};

}  // namespace remoteconfig
