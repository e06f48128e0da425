/*
 * Creates the launch screen under the scene root and keeps a pointer to it, from which IsLoading
 * tells whether it still shows.
 */
#include "ui/loading/LoadingComponet.h"

#include "core/Logging.h"
#include "engine/scene/Scene.h"
#include "resources/GameDynamicRes.h"
#include "resources/WzResTool.h"
#include "ui/loading/LoadingUI.h"

void LoadingComponet::ShowLoadingUI() {
  loadingUI_ = WzResTool::InstantiateSync<LoadingUI>(GameDynamicRes::LoadingUI, Scene::Root());
  if (!loadingUI_) Logging::Error("The loading screen is missing");
}

// Also false before the screen is made.
bool LoadingComponet::IsLoading() const { return loadingUI_ && loadingUI_->IsActiveInHierarchy(); }
