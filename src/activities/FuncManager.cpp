/*
 * Makes the butterfly feature at start-up and files it by type, running its registration hook once
 * it is stored.
 */
#include "activities/FuncManager.h"

#include "activities/butterfly/ButterFlyManager.h"

void FuncManager::Init() {
  if (!features_.empty()) return;
  RegistFuncManager(std::make_unique<ButterFlyManager>());
}

void FuncManager::RegistFuncManager(std::unique_ptr<AFuncBase> feature) {
  AFuncBase& registered = *(features_[feature->GetFuncType()] = std::move(feature));
  registered.OnRegistSuccess();
}
