#pragma once

#include <memory>

#include "core/Singleton.h"
#include "services/modules/Modules.h"

class IAdManager;

/// The registry of the platform services, started in two phases. Every slot can be used before `Init`. Main thread
/// only.
class SysModules : public Singleton<SysModules> {
 public:
  /// The stored setting that holds the version installed first.
  static constexpr const char* APP_FIRST_VERSION = "app_first_version";

  SysModules();

  /// The first phase, before any ad or analytics work.
  void Init();
  static bool Inited() { return inited_; }
  /// Starts the ad mediation, whose "initialised" event leads to Load.
  void InitAdManager();
  /// The second phase; only now do AppsFlyer and Flurry start.
  void Load();
  /// Notes the version and the time of the very first start.
  void SaveFirstLaunchInfo();

  IAdManager& AdManager();
  IFirebaseModule& FirebaseModule() { return *firebaseModule_; }
  ICrashCollector& CrashHandler() { return *crashHandler_; }
  IRemoteConfig& Config() { return *config_; }
  IAppsFlyerService& AppsFlyer() { return *appsFlyer_; }
  IFlurryService& Flurry() { return *flurry_; }
  ICommerceEventReport& CommerceReport() { return *commerceReport_; }

  void SetCrashHandler(std::unique_ptr<ICrashCollector> collector) { crashHandler_ = std::move(collector); }
  void SetConfig(std::unique_ptr<IRemoteConfig> config) { config_ = std::move(config); }
  void SetAppsFlyer(std::unique_ptr<IAppsFlyerService> service) { appsFlyer_ = std::move(service); }
  void SetFlurry(std::unique_ptr<IFlurryService> service) { flurry_ = std::move(service); }
  void SetCommerceReport(std::unique_ptr<ICommerceEventReport> report) { commerceReport_ = std::move(report); }

 private:
  static inline bool inited_ = false;

  std::unique_ptr<IFirebaseService> firebaseService_;
  std::unique_ptr<IFirebaseModule> firebaseModule_;
  std::unique_ptr<ICrashCollector> crashHandler_;
  std::unique_ptr<IRemoteConfig> config_;
  std::unique_ptr<IAppsFlyerService> appsFlyer_;
  std::unique_ptr<IFlurryService> flurry_;
  std::unique_ptr<ICommerceEventReport> commerceReport_;
};
