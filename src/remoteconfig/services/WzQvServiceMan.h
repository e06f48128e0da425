#pragma once

#include <filesystem>
#include <mutex>

#include "remoteconfig/sdk/base/HostServices.h"
#include "remoteconfig/sdk/facade/QvInitOption.h"

namespace remoteconfig {

/// What the game supplies to the SDK. Gathered once, on the main thread, before the SDK starts.
class WzQvServiceMan {
 public:
  static constexpr const char* LocalConfigPath = "Qv/QvLocalConfig-Orrin";

  PlatformFacts facts;
  std::filesystem::path settingsServerFilePath;
  std::string localConfigJsonData;
  std::vector<Topic> presetCases;

  /// Fills all but the preset cases from the device and the assets.
  void Init();
  /// Names the game's classes for the SDK's thirteen models and five host services. This must outlive the SDK.
  void AddModelsAndServices(QvInitOption& option);

  // What the platform reports to the SDK, from any thread.
  void ReportAdvertisingId(const std::string& id) const;
  void ReportNetworkConnected() const;

 private:
  friend class WzQvPlatformService;

  mutable std::mutex listenersMutex_;
  PlatformService::AdvertisingIdChangedListener advertisingIdChangedListener_;
  std::vector<PlatformService::ConnectivityChangedListener*> networkStatusListeners_;
};

class WzQvPlatformService final : public PlatformService {
 public:
  explicit WzQvPlatformService(WzQvServiceMan& host) : host_(host) {}

  const PlatformFacts& Facts() const override { return host_.facts; }
  void RefreshAdvertisingId(AdvertisingIdChangedListener listener) override;
  void AddConnectivityChangedListener(ConnectivityChangedListener& listener) override;
  void RemoveConnectivityChangedListener(ConnectivityChangedListener& listener) override;

 private:
  WzQvServiceMan& host_;
};

class WzQvAliasService final : public AliasService {
 public:
  const Aliases& Alias() const override { return aliases_; }
  bool IsRule(std::string_view caseId) const override { return caseId.starts_with("monster"); }

 private:
  const Aliases aliases_{
      .currentSdkVersion = "1.0.1.dg",
      .eventActive = "new_task",
      .eventMainAppOpen = "get_task",
      .eventMainAppClose = "finish_task",
      .eventGetRemoteConfig = "check_game",
      .eventTest = "task_exp",
      .eventTestSent = "task_exp_up",
      .userPropertyTimeZone = "time_belt",
      .userPropertyRegion = "pos",
      .userPropertyPlatform = "platfm",
      .userPropertyDeviceBrand = "trade_mark",
      .userPropertyDeviceModel = "phone_type",
      .userPropertyAppVersion = "engine_version",
      .userPropertyOsVersion = "sys_version",
      .userPropertyBundleId = "bd_id",
  };
};

}  // namespace remoteconfig
