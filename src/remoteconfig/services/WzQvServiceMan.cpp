/*
 * Gathers the device facts, the settings path and the bundled config, and registers the game's
 * tables and services with the SDK. Init must come before AddModelsAndServices, which passes the
 * path and the config text on. Later, events flow the other way: WzQvPlatformService stores the
 * SDK's listeners in the WzQvServiceMan, and the Report methods call them. One mutex guards the
 * advertising id listener and the connectivity list.
 */
#include "remoteconfig/services/WzQvServiceMan.h"

#include "core/Logging.h"
#include "engine/Assets.h"
#include "platform/Http.h"
#include "platform/Paths.h"
#include "remoteconfig/services/QvMain.h"
#include "remoteconfig/services/WzLocalConfigService.h"
#include "remoteconfig/services/WzQVNetworkService.h"
#include "remoteconfig/services/WzQvSettingService.h"
#include "remoteconfig/services/WzQvTable.h"
#include "services/device/Devices.h"
#include "services/device/NativeCaller.h"

namespace remoteconfig {
namespace {

// The table name is what finds the stored rows again, so a changed name starts with an empty table
// and leaves the old rows behind.
template <class Kind>
void AddTable(QvInitOption& option, const std::shared_ptr<WzQvDatabase>& database, const char* table) {
  option.Add<Kind, WzQvTable<Kind>>(database, table);
}

}  // namespace

void WzQvServiceMan::Init() {
  settingsServerFilePath = Paths::DataDir() / "qv_setting.json";
  // A snapshot: networkConnected, for one, is not updated by ReportNetworkConnected, which only
  // calls the listeners.
  facts = {
      .appVersionCode = AppInfo::VersionCode(),
      .appVersionName = AppInfo::VersionName(),
      .packageName = AppInfo::Identifier(),
      .debugging = Logging::IsDebugBuild(),
      .networkConnected = Network::IsReachable(),
      .platform = "Android",
      .osVersion = Devices::GetMobileOSVersion(),
      .deviceType = "phone",
      .deviceBrand = NativeCaller::GetAndroidDeviceBrand(),
      .deviceModel = NativeCaller::GetMobileDeviceModel(),
      .language = NativeCaller::GetLanguageCode(),
      .localeCountry = NativeCaller::GetLocalCountry(),
      .timeZone = TimeZone::Id(),
      .screenWidth = NativeCaller::GetScreenWidthDp(),
      .screenHeight = NativeCaller::GetScreenHeightDp(),
  };
  // A missing asset gives an empty text instead of stopping the start.
  localConfigJsonData = Assets::LoadBytes(LocalConfigPath).value_or("");
}

void WzQvServiceMan::AddModelsAndServices(QvInitOption& option) {
  QvMain::QvDebugLog("QvInitOptionExt Init");
  // The tables share this one connection, and shared ownership keeps it open as long as one of
  // them holds it.
  const auto database = std::make_shared<WzQvDatabase>();
  AddTable<AppEventMetaModel>(option, database, "local_task");
  AddTable<CurrentCaseModel>(option, database, "now_first_npc");
  AddTable<DefaultTopicCaseModel>(option, database, "local_npc");
  AddTable<EventModel>(option, database, "task_info");
  AddTable<NewUserEventModel>(option, database, "first_play_task_info");
  AddTable<NewUserObjectsEventModel>(option, database, "first_play_sub_task_info");
  AddTable<ObjectsEventModel>(option, database, "sub_task_info");
  AddTable<RemoteAvailableTopicCaseModel>(option, database, "npc_big_boss");
  AddTable<RemoteUnavailableTopicCaseModel>(option, database, "npc_small_boss");
  AddTable<TopicEventMetaModel>(option, database, "dungeon_task");
  AddTable<TopicMetaModel>(option, database, "dungeon_meta");
  AddTable<TopicUpdateInfoModel>(option, database, "dungeon_refresh");
  AddTable<LocalLifeTimeTopicCaseModel>(option, database, "mine_npc_boss");
  // std::ref passes on this object itself, which cannot be copied because of its mutex.
  option.Add<AliasService, WzQvAliasService>()
      .Add<LocalConfigService, WzLocalConfigService>(localConfigJsonData, presetCases)
      .Add<NetworkService, WzQVNetworkService>()
      .Add<SettingsService, WzQvSettingService>(settingsServerFilePath)
      .Add<PlatformService, WzQvPlatformService>(std::ref(*this));
}

// The SDK's listeners only post to its serial thread, so they can be called under the lock.

void WzQvServiceMan::ReportAdvertisingId(const std::string& id) const {
  // An id that arrives before a listener is set is dropped; it is not kept for later.
  std::scoped_lock lock(listenersMutex_);
  if (advertisingIdChangedListener_) advertisingIdChangedListener_(id);
}

// Tells only of a connection gained, not of one lost. The mutex is not recursive, so a listener
// must not add or remove listeners from within OnChanged.
void WzQvServiceMan::ReportNetworkConnected() const {
  std::scoped_lock lock(listenersMutex_);
  for (auto* listener : networkStatusListeners_) listener->OnChanged(true);
}

// Replaces the previous listener and fetches nothing itself; the id comes with the next
// ReportAdvertisingId.
void WzQvPlatformService::RefreshAdvertisingId(AdvertisingIdChangedListener listener) {
  std::scoped_lock lock(host_.listenersMutex_);
  host_.advertisingIdChangedListener_ = std::move(listener);
}

// Keeps a bare pointer, so the listener must be removed before it is destroyed. One that is added
// twice is called twice and needs two removals.
void WzQvPlatformService::AddConnectivityChangedListener(ConnectivityChangedListener& listener) {
  std::scoped_lock lock(host_.listenersMutex_);
  host_.networkStatusListeners_.push_back(&listener);
}

// Waits for a running ReportNetworkConnected to release the lock, so a listener that was added
// once is not called after this returns. An unknown listener is ignored.
void WzQvPlatformService::RemoveConnectivityChangedListener(ConnectivityChangedListener& listener) {
  std::scoped_lock lock(host_.listenersMutex_);
  auto& listeners = host_.networkStatusListeners_;
  if (const auto first = std::ranges::find(listeners, &listener); first != listeners.end()) listeners.erase(first);
}

}  // namespace remoteconfig
