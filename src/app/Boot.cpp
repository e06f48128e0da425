#include "app/Boot.h"

#include "app/GameEntry.h"
#include "engine/Engine.h"
#include "level/screen/GameView.h"
#include "platform/AppSettings.h"
#include "platform/MainThread.h"
#include "platform/MessageLoop.h"
#include "platform/Paths.h"
#include "platform/Prefs.h"
#include "puzzle/play/GameManager.h"
#include "ui/loading/LoadingUI.h"

namespace Boot {

void Prepare(const Options& options) {
  if (!options.settingsFile.empty()) AppSettings::LoadFile(options.settingsFile);
  if (!options.serverUrl.empty()) AppSettings::SetServer(options.serverUrl);

  const std::string folder = options.dataDir.string();
  const auto opened = Paths::SetDataDir(options.dataDir) ? Prefs::Open(options.dataDir) : Prefs::OpenResult::Failed;
  if (opened == Prefs::OpenResult::InUse) throw std::runtime_error("another copy of the game is using " + folder);
  if (opened == Prefs::OpenResult::Failed) throw std::runtime_error("cannot write to the data folder " + folder);
  // While the window opens.
  LoadingUI::DecodeAhead();
}

void Start() {
  GameManager::Instance().SetViewFactory(GameViewBase::Create);
  Word::GameEntry::Instance().Start();
}

void Shutdown() {
  Engine::Quit();
  Word::GameEntry::Instance().Shutdown();
  // Quitting ends the session. Its last uploads get a moment; what is cancelled after that goes with the next launch.
  BackgroundWork::WaitUntilIdle(500ms);
  MessageLoop::Shutdown();
  Prefs::Close();
}

}  // namespace Boot
