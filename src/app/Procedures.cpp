/*
 * Carries the game from launch to the home page, one procedure after another. Most do their work
 * on entry and ask for the next one in their first update, which spreads start-up over several
 * frames. Two things hold it up: ProcedureLoadConfig waits for the configuration, and the loading
 * screen opens the home page only when it closes. ProcedureGame is the last step and stays,
 * driving ads, timers and the UI in each update.
 */
#include "app/Procedures.h"

#include "ads/GameAdManager.h"
#include "ads/GamePlay.h"
#include "ads/adapter/IAdManager.h"
#include "app/MonoLifeCycle.h"
#include "config/GameConfigManager.h"
#include "config/ItemId.h"
#include "config/topics/QvConfigManager.h"
#include "config/topics/QvOverrideConfigManager.h"
#include "core/EventCenter.h"
#include "core/Logging.h"
#include "core/TimerManager.h"
#include "economy/bag/BagManager.h"
#include "engine/Engine.h"
#include "engine/Timer.h"
#include "home/HomePage.h"
#include "home/main/HomePageMain.h"
#include "platform/Paths.h"
#include "profile/account/UserDataManager.h"
#include "profile/language/MultiLanguageManager.h"
#include "profile/upgrades/SettingsUpgradeMgr.h"
#include "remoteconfig/services/QvMain.h"
#include "resources/sound/SoundManager.h"
#include "save/DUser.h"
#include "services/analytics/FileWriteManager.h"
#include "services/analytics/Logger.h"
#include "services/analytics/events/ActionUploadHelpers.h"
#include "services/analytics/pipeline/EsManager.h"
#include "services/device/IDs.h"
#include "services/device/NativeBridge.h"
#include "services/device/NetworkChecker.h"
#include "services/device/PlayerInfo.h"
#include "services/modules/SysModules.h"
#include "services/sdk/CrashReportSdk.h"
#include "ui/loading/LoadingComponet.h"
#include "ui/loading/LoadingUI.h"
#include "ui/panel/UIManager.h"

namespace {

// The chain does not wait for this: ProcedureReport moves on with its first update, and the report
// follows by timer.
constexpr Seconds kLoginReportDelay = 0.8s;

// Called when the loading screen closes, or directly by ProcedureGame if there is no such screen.
// The UI is hidden while the panel is put up, and the event goes out last, so its listeners find
// the home page in place.
void OnLoadingUIClose() {
  UI().ToggleVisible(false);
  UI().ShowPanel<HomePage>();
  UI().ToggleVisible(true);
  EventCenter::Send(EventKeys::LaunchLoadingUIClose);
}

void StartCrashReports() {
  // The last session is asked about only in the callback, once the service is enabled.
  Sdk<ICrashReportSdk>().Enable(nullptr, [] {
    auto& crashes = Sdk<ICrashReportSdk>();
    crashes.ReportUnhandledExceptions();
    const bool crashed = crashes.HasCrashedInLastSession();
    Logging::Debug("ProcedureMultiLanguage---initappcenter crash: {0} {1}", crashed, crashed);
    if (crashed) PlayerInfo::Instance().SetAppCenterCrashTimestamp(Clock::UnixSeconds());
  });
}

/// While the bar fills: the language's levels, which the loading screen loads once the bar is full, and the picture of
/// the home page that opens then.
void ReadAheadOfTheHomePage() {
  const auto& languages = MultiLanguageManager::Instance();
  // With the system's default language no levels are prepared; the picture is decoded either way.
  if (!languages.IfUseSysDefaultLanguage()) {
    const std::string language = languages.GetCurLanguageType();
    GameConfigManager::Instance().PrepareCrossData(language, MultiLanguageManager::IsLocalCrossData(language));
  }
  HomePageMain::DecodeAhead();
}

}  // namespace

// The login comes first, as the identifier set at the end is taken from the player's info.
// Boot::Prepare must already have set the data folder, which the file writer is given here.
void ProcedureLaunch::OnInit() {
  PlayerInfo::Instance().Login();
  Logging::Setup();
  FileWriteManager::Init(Paths::DataDir());
  NetworkChecker::Instance().Init();
  ids::IDs::Instance().SetCUID(PlayerInfo::Instance().GetUserUniqueIdentiferCode()).Init();
}

void ProcedureLaunch::OnEnter() {
  ProcedureBase::OnEnter();
  NextProcedure<ProcedureBasic>();
}

void ProcedureBasic::OnEnter() {
  ProcedureBase::OnEnter();
  LoadingComponet::Instance().ShowLoadingUI();
  // Subscribed here, well before ProcedureGame lets the bar complete, so the close cannot be
  // missed.
  if (LoadingUI* screen = LoadingComponet::Instance().GetLoadingUI()) screen->OnUIClose.Add(this, OnLoadingUIClose);
}

void ProcedureBasic::OnUpdate() { NextProcedure<ProcedureCheckVersion>(); }

void ProcedureCheckVersion::OnEnter() {
  ProcedureBase::OnEnter();
  // Comes ahead of the procedures that set up the configuration and the managers, so that they
  // start from upgraded data.
  SettingsUpgradeMgr::UpgradeData();
}

void ProcedureCheckVersion::OnUpdate() { NextProcedure<ProcedureQvhelm>(); }

void ProcedureQvhelm::OnEnter() {
  ProcedureBase::OnEnter();
  // Called only so that the object exists from here on; the result is not used. The same goes for
  // the native bridge below.
  GamePlay::Instance();
  // The source of overrides is handed over before the remote configuration is initialised.
  QvConfigManager::Instance().PreInit(&QvOverrideConfigManager::Instance());
  SysModules::Instance().SaveFirstLaunchInfo();
  SysModules::Instance().Init();
  QvMain::Instance().Init(true);
  AndroidNativeBridge::Instance();
}

void ProcedureQvhelm::OnUpdate() { NextProcedure<ProcedureMultiLanguage>(); }

void ProcedureMultiLanguage::OnEnter() {
  ProcedureBase::OnEnter();
  MultiLanguageManager::Instance().Init();
  SoundManager::Init();
  MonoLifeCycle::OnQuit.Add(nullptr, SoundManager::StopBgMusic);
  StartCrashReports();
}

void ProcedureMultiLanguage::OnUpdate() { NextProcedure<ProcedureAd>(); }

void ProcedureAd::OnEnter() {
  ProcedureBase::OnEnter();
  // Must come before the subscription to `OnSDKInited` below, which needs the ad manager.
  SysModules::Instance().InitAdManager();
  EsManager::Instance().Init();
  TimerManager::Instance().Init();
  UserDataManager::Instance().Init();
  GameAdManager::Instance().AddListener();
  // The ad SDK finishes in its own time. What depends on it waits in this callback, while the
  // chain goes on without it.
  SysModules::Instance().AdManager().OnSDKInited.Add(nullptr, [] {
    SysModules::Instance().Load();
    GameAdManager::Instance().InitFinish();
  });
  // MonoLifeCycle logs this event only once the game is initialised, so the launch reports its
  // own, under another phase.
  ReportES("MoveToForeground", {{"phase", "loading"}});
}

void ProcedureAd::OnUpdate() { NextProcedure<ProcedureLoadConfig>(); }

void ProcedureLoadConfig::OnEnter() {
  ProcedureBase::OnEnter();
  // On failure the flag stays false, so OnUpdate never moves on and the chain stops here until the
  // requested quit takes effect. The callback uses this object, which must outlive the loading.
  if (GameConfigManager::Instance().Init([this] { OnLoadConfigComplete(); })) return;
  Logging::Error("The game cannot start: its configuration is missing or damaged. Please install it again.");
  Engine::RequestQuit(EXIT_FAILURE);
}

void ProcedureLoadConfig::OnLoadConfigComplete() {
  loadConfigComplete_ = true;
  // The override manager has to know that the tables are loaded before it is asked to apply its
  // overrides.
  QvOverrideConfigManager::Instance().SetLoadConfigComplete(true);
  QvOverrideConfigManager::Instance().TryOverride();
}

void ProcedureLoadConfig::OnUpdate() {
  // Polling a flag works whether the callback comes during `Init` or some frames later.
  if (loadConfigComplete_) NextProcedure<ProcedureInitData>();
}

void ProcedureReport::OnEnter() {
  ProcedureBase::OnEnter();
  Timer::After(this, kLoginReportDelay, ReportLogin);
  ReportES("game_init");
  AppActionUploadHelper::OnAppStart();
  AppActionUploadHelper::Upload_Open();
  Sdk<ICrashReportSdk>().SetUserId(PlayerInfo::Instance().GetUserId());
}

void ProcedureReport::ReportLogin() {
  // Read once, so that both daily reports below go by the same answer.
  const bool firstToday = DUser::Instance().IsTodayFirstLogin();
  if (firstToday) SysModules::Instance().CommerceReport().TriggerEvent(CommerceEvent::NewBieLogin7Day, 1);
  GamePlay::Instance().StartOnlineCheck();
  const auto& bag = BagManager::Instance();
  ReportES("app_login", {{"coins", bag.GetItemNum(ItemId::Coin)}, {"compass", bag.GetItemNum(ItemId::Compass)}});
  if (firstToday) Analysis::Logger::Log("af_today_login", {}, true, true, true);
}

void ProcedureReport::OnUpdate() { NextProcedure<ProcedureGame>(); }

void ProcedureGame::OnEnter() {
  ProcedureBase::OnEnter();
  if (LoadingUI* screen = LoadingComponet::Instance().GetLoadingUI()) {
    ReadAheadOfTheHomePage();
    screen->PlayLoadingAnim();
    // Allows the bar to fill and the screen to close, which opens the home page through the
    // handler added in ProcedureBasic.
    screen->SetTargetProgress(100, /*canComplete=*/true);
    return;
  }
  const std::string language = MultiLanguageManager::Instance().GetCurLanguageType();
  // No loading screen will load the levels in this case, so they are loaded here, before the home
  // page opens.
  GameConfigManager::Instance().LoadCrossData(language, MultiLanguageManager::IsLocalCrossData(language));
  OnLoadingUIClose();
}

// These get their updates from this procedure, so timers of the TimerManager are not advanced by
// the chain before start-up has ended.
void ProcedureGame::OnUpdate() {
  SysModules::Instance().AdManager().Update();
  TimerManager::Instance().Update(Seconds(Time::Delta()));
  UI().Update();
}
