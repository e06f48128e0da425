/*
 * Holds Firebase back until its dependency check succeeds. Init starts the check, and its callback
 * turns on analytics and crash collection, sets the crash user id and asks for the instance id.
 * Until the check succeeds, events are dropped.
 */
#include "services/modules/FirebaseModuleImpl.h"

#include "core/Logging.h"
#include "save/DUser.h"
#include "services/device/PlayerInfo.h"
#include "services/sdk/AnalyticsSdks.h"

namespace {

bool IsTextOrNumber(const Analysis::Value& value) {
  const auto& held = value.Get();
  return std::holds_alternative<std::string>(held) || std::holds_alternative<int64_t>(held) ||
         std::holds_alternative<double>(held);
}

}  // namespace

void FirebaseModuleImpl::Init() {
  // Repeated calls do nothing while a check runs or after one has succeeded. A failed check leaves
  // both flags false, so Init can be called again to retry.
  if (isReady_ || isInitializing_) return;
  isInitializing_ = true;
  Sdk<IFirebaseSdk>().CheckAndFixDependencies(this,
                                              [this](const std::string& status) { OnDependenciesChecked(status); });
}

void FirebaseModuleImpl::OnDependenciesChecked(const std::string& status) {
  isInitializing_ = false;
  if (status != IFirebaseSdk::kAvailable) {
    Logging::Error("Could not resolve all Firebase dependencies: {}", status);
    return;
  }
  isReady_ = true;
  auto& sdk = Sdk<IFirebaseSdk>();
  sdk.EnableAnalyticsCollection();
  sdk.EnableCrashCollection();
  sdk.SetCrashUserId(PlayerInfo::Instance().GetUserId());
  sdk.GetInstanceId(this, [this](const std::string& id) {
    instanceId_ = id;
    auto& user = DUser::Instance();
    // The saved id is filled only while empty, so a later, different id lives in instanceId_ for
    // this run and does not replace it.
    if (user.FirebaseInstanceId().empty() && !id.empty()) user.SetFirebaseInstanceId(id);
  });
}

void FirebaseModuleImpl::LogEvent(const std::string& name) {
  if (isReady_) Sdk<IFirebaseSdk>().LogEvent(name, {});
}

void FirebaseModuleImpl::LogEvent(const std::string& name, const Analysis::Params& params) {
  if (!isReady_) return;  // The SDK may not be called before its dependencies are resolved.
  Analysis::Params supported;
  for (const auto& [key, value] : params) {
    // A value of another kind is left out by itself, and the event still goes with the rest.
    if (IsTextOrNumber(value)) supported[key] = value;
  }
  Sdk<IFirebaseSdk>().LogEvent(name, supported);
}

std::string FirebaseModuleImpl::InstanceId() const {
  return instanceId_.empty() ? DUser::Instance().FirebaseInstanceId() : instanceId_;
}
