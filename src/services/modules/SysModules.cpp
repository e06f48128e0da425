/*
 * Fills each service slot with a default at construction, then starts the services in two steps.
 * Init prepares Firebase, crash collection, configuration and commerce reports; Load takes them
 * further, loads the ad manager and starts AppsFlyer and Flurry. The ad manager has no slot here:
 * it is a singleton reached through AdManager.
 */
#include "services/modules/SysModules.h"

#include "ads/adapter/MaxAdManager.h"
#include "platform/Prefs.h"
#include "save/DUser.h"
#include "services/device/Devices.h"
#include "services/modules/AppsFlyerService.h"
#include "services/modules/DummyModules.h"
#include "services/modules/EngineRemoteConfig.h"
#include "services/modules/FirebaseModuleImpl.h"
#include "services/modules/FlurryService.h"
#include "services/reports/CommerceEventReport.h"

SysModules::SysModules()
    : firebaseService_(std::make_unique<DummyFirebaseService>()),
      firebaseModule_(std::make_unique<FirebaseModuleImpl>()),
      crashHandler_(std::make_unique<DummyCrashCollector>()),
      config_(std::make_unique<EngineRemoteConfig>()),
      appsFlyer_(std::make_unique<AppsFlyerService>()),
      flurry_(std::make_unique<FlurryService>()),
      commerceReport_(std::make_unique<CommerceEventReport>()) {}

void SysModules::Init() {
  firebaseService_->Init();
  firebaseModule_->Init();
  crashHandler_->Init();
  config_->Init();
  commerceReport_->Init();
  inited_ = true;
}

IAdManager& SysModules::AdManager() { return MaxAdManager::Instance(); }

void SysModules::InitAdManager() { AdManager().Init(); }

void SysModules::Load() {
  firebaseService_->Load();
  firebaseModule_->Load();
  crashHandler_->Load();
  config_->Load();
  AdManager().Load();
  // A replacement for either of these two set after this point gets no Init from here.
  appsFlyer_->Init();
  flurry_->Init();
  commerceReport_->Load();
}

void SysModules::SaveFirstLaunchInfo() {
  // The stored version doubles as the mark of a first start, so an update from 1.0 to 1.1 changes
  // neither value.
  if (Prefs::HasKey(APP_FIRST_VERSION)) return;
  Prefs::SetString(APP_FIRST_VERSION, AppInfo::VersionName());
  DUser::Instance().SetFirstLoginTime(static_cast<int>(Clock::UnixSeconds()));
}
