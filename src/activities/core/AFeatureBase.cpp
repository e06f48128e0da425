/*
 * Registers the features that have no schedule and finds them by their type number. Init builds
 * one manager from each declared feature that has a Func, and RegistFuncManager takes ownership,
 * hands over a view manager and announces the registration. The default view manager throws on
 * each question.
 */
#include "activities/core/AFeatureBase.h"

#include <stdexcept>

#include "activities/core/ActivityFeature.h"
#include "core/Logging.h"

namespace {

// Being noreturn, it lets the callers below end without a return value.
[[noreturn]] void NotImplemented(const char* what, int funcType) {
  throw std::logic_error(fmt::format("{0} is not implemented for feature {1}", what, funcType));
}

}  // namespace

std::string FuncViewManager::GetEnterUrlByFuncType(int funcType) { NotImplemented("GetEnterUrlByFuncType", funcType); }
int FuncViewManager::GetPanelLayerByFuncType(int funcType) { NotImplemented("GetPanelLayerByFuncType", funcType); }
std::string FuncViewManager::GetPanelNameByFuncType(int funcType) {
  NotImplemented("GetPanelNameByFuncType", funcType);
}

void FuncManager::Init() {
  // Each declares itself with REGISTER_ACTIVITY and its Func.
  for (const ActivityFeature* feature : ActivityFeature::All())
    if (feature->Func) RegistFuncManager(feature->Func());
}

AFuncBase* FuncManager::GetFuncManagerByType(int funcType) const {
  const auto found = funcManagers_.find(funcType);
  return found == funcManagers_.end() ? nullptr : found->second.get();
}

void FuncManager::RegistFuncManager(std::unique_ptr<AFuncBase> manager, IFuncViewManager* viewManager) {
  if (!manager) return;
  const int type = manager->GetFuncType();
  if (funcManagers_.contains(type)) throw std::logic_error(fmt::format("Feature {0} is registered twice", type));
  // Stored before its hooks run, so that OnRegistSuccess can already find the feature by type and
  // use its view manager. A view manager passed in is kept as a bare pointer and must outlive the
  // feature.
  AFuncBase& registered = *(funcManagers_[type] = std::move(manager));
  registered.Init(viewManager ? *viewManager : viewManager_);
  registered.OnRegistSuccess();
}
