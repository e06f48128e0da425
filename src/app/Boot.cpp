#include "app/Boot.h"

#include "config/GameConfigManager.h"
#include "config/topics/QvConfigManager.h"
#include "core/Logging.h"
#include "core/PlayerInfo.h"
#include "economy/bag/BagManager.h"
#include "engine/Engine.h"
#include "platform/AppSettings.h"
#include "platform/MainThread.h"
#include "platform/MessageLoop.h"
#include "platform/Paths.h"
#include "platform/Prefs.h"
#include "profile/language/MultiLanguageManager.h"
#include "services/modules/SysModules.h"
#include "ui/panel/UIManager.h"

namespace Boot {

void Prepare(const Options& options) {
  if (!options.settingsFile.empty()) AppSettings::LoadFile(options.settingsFile);
  if (!options.serverUrl.empty()) AppSettings::SetServer(options.serverUrl);

  const std::string folder = options.dataDir.string();
  const auto opened = Paths::SetDataDir(options.dataDir) ? Prefs::Open(options.dataDir) : Prefs::OpenResult::Failed;
  if (opened == Prefs::OpenResult::InUse) throw std::runtime_error("another copy of the game is using " + folder);
  if (opened == Prefs::OpenResult::Failed) throw std::runtime_error("cannot write to the data folder " + folder);
}

void Start() {
  // TODO(app): replace this with the boot scene and its procedures
  PlayerInfo::Instance().Login();
  Logging::Setup();
  UI().Init();
  SysModules::Instance().SaveFirstLaunchInfo();
  QvConfigManager::Instance().PreInit(nullptr);
  MultiLanguageManager::Instance().Init();
  GameConfigManager::Instance().Init([] { BagManager::Instance().Init(); });
  Engine::OnUpdate().Add(nullptr, [] { UI().Update(); });
}

void Shutdown() {
  Engine::Quit();
  // Quitting ends the session. Its last uploads get a moment; what is cancelled after that goes with the next launch.
  BackgroundWork::WaitUntilIdle(500ms);
  MessageLoop::Shutdown();
  Prefs::Close();
}

}  // namespace Boot
