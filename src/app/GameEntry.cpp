/*
 * Sets up what lives as long as the process, starts the chain of start-up procedures and takes it
 * all down again. The UI is initialised before its root is used.
 */
#include "app/GameEntry.h"

#include "app/MonoLifeCycle.h"
#include "app/Procedures.h"
#include "core/WebTime.h"
#include "core/modules/DataManager.h"
#include "core/modules/ItemManager.h"
#include "engine/Engine.h"
#include "services/analytics/FileWriteManager.h"
#include "ui/UINodes.h"
#include "ui/panel/UIManager.h"
#include "ui/widgets/Controls.h"

namespace Word {

void GameEntry::Start() {
  MonoLifeCycle::Connect();
  UI().Init();
  UI().UIRoot().AddComponent<GlobalPointerEventDataHandle>();
  UINodes::Instance();
  procedures_.Start<ProcedureLaunch, ProcedureBasic, ProcedureCheckVersion, ProcedureQvhelm, ProcedureMultiLanguage,
                    ProcedureAd, ProcedureLoadConfig, ProcedureInitData, ProcedureReport, ProcedureGame>();
  WebTime::Start();
  Engine::OnUpdate().Add(
      this, [] { ItemManager::Instance().Update(Seconds(Time::Delta()), Seconds(Time::UnscaledDelta())); });
}

// The procedures end first, while the managers they use still exist. The file writer goes last, so
// it is there for whatever is written until then.
void GameEntry::Shutdown() {
  procedures_.Shutdown();
  ItemManager::Instance().Shutdown();
  DataManager::Instance().Shutdown();
  FileWriteManager::Destroy();
}

bool GameEntry::IsRunning() const { return procedures_.IsIn<ProcedureGame>(); }

}  // namespace Word
