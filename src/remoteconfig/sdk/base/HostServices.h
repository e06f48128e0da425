#pragma once

#include <functional>

#include "remoteconfig/sdk/base/ConfigRecords.h"
#include "remoteconfig/sdk/base/EventData.h"
#include "remoteconfig/sdk/base/Service.h"
#include "remoteconfig/sdk/base/UserProperty.h"

// What the host supplies to the SDK, beside its settings and its stores.
namespace remoteconfig {

/// The words by which host and server know the SDK's reserved events and the properties that an audience can test.
struct Aliases {
  std::string currentSdkVersion;

  std::string eventActive, eventMainAppOpen, eventMainAppClose, eventGetRemoteConfig, eventTest, eventTestSent;

  std::string userPropertyTimeZone, userPropertyRegion, userPropertyPlatform, userPropertyDeviceBrand;
  std::string userPropertyDeviceModel, userPropertyAppVersion, userPropertyOsVersion, userPropertyBundleId;
};

class AliasService : public Service {
 public:
  virtual const Aliases& Alias() const = 0;
  /// A rule case is one that everybody in an audience gets: it is no arm of an A/B test.
  virtual bool IsRule(std::string_view caseId) const = 0;

  bool IsTestCase(std::string_view caseId) const { return !caseId.empty() && !IsRule(caseId); }
};

struct PlatformFacts {
  int appVersionCode = 0;
  std::string appVersionName, packageName;
  bool debugging = false;
  bool networkConnected = false;
  std::string platform, osVersion, deviceType, deviceBrand, deviceModel;
  std::string language, localeCountry, simCountry;
  std::string timeZone;  ///< The zone's system identifier.
  int screenWidth = 0, screenHeight = 0;
};

/// The device and the application. Its listeners may be called on any thread.
class PlatformService : public Service {
 public:
  using AdvertisingIdChangedListener = std::function<void(const std::string& advertisingId)>;

  class ConnectivityChangedListener {
   public:
    virtual ~ConnectivityChangedListener() = default;
    virtual void OnChanged(bool isNetworkConnected) = 0;
  };

  virtual const PlatformFacts& Facts() const = 0;
  virtual void RefreshAdvertisingId(AdvertisingIdChangedListener listener) = 0;
  virtual void AddConnectivityChangedListener(ConnectivityChangedListener& listener) = 0;
  virtual void RemoveConnectivityChangedListener(ConnectivityChangedListener& listener) = 0;
};

class LocalConfigService : public Service {
 public:
  /// Reads the shipped configuration. Throws when there is none to read.
  virtual LocalConfig GetLocalConfig() const = 0;
  /// Cases to put in force at the start as if they had been served, for trying out values without a server.
  virtual std::vector<Topic> GetPresetCases() const { return {}; }
};

/// The way to the server. Each callback is called exactly once, on any thread.
class NetworkService : public Service {
 public:
  using DownloadCallback = std::function<void(NetworkResponseMeta meta, std::optional<RemoteConfig> config)>;
  using UploadCallback = std::function<void(NetworkResponseMeta meta)>;

  /// Without one nothing is sent, and events stay stored.
  virtual bool HasServer() const = 0;
  /// Both streams go the same way.
  virtual void GetRemoteConfig(const std::vector<ToDownloadTopic>& topics, const UserProperty& user,
                               DownloadCallback callback) = 0;
  virtual void UploadEvents(UploadReason reason, const std::vector<EventData>& events, const UserProperty& user,
                            UploadCallback callback) = 0;
};

}  // namespace remoteconfig
