/*
 * Passes identity requests to the native SDKs and turns the names in their answers into enums. The
 * custom user id must be set before Init, which closes that door; the AppsFlyer id comes from its
 * own SDK and is cached under mutex_.
 */
#include "services/device/IDs.h"

#include "core/Logging.h"
#include "services/sdk/AnalyticsSdks.h"
#include "services/sdk/DeviceSdks.h"

namespace ids {
namespace {

template <class Enum>
Enum ToEnum(const std::string& name) {
  if (const auto value = ParseEnum<Enum>(name)) return *value;
  throw std::invalid_argument("The device ids answered with the unknown name " + name);
}

IdResult ToResult(const IDeviceIdsSdk::Answer& answer) { return {answer.id, ToEnum<IDsError>(answer.error)}; }

}  // namespace

IDs& IDs::SetCUID(const std::string& cuid) {
  if (!IsInit()) Sdk<IDeviceIdsSdk>().SetCUID(cuid);
  return *this;
}

void IDs::Init() {
  Sdk<IDeviceIdsSdk>().Init();
  // Set last, so if the SDK's Init throws, SetCUID still works.
  isInit_ = true;
}

CUIDResult IDs::GetCUID() {
  const auto answer = Sdk<IDeviceIdsSdk>().GetCUID();
  return {answer.id, ToEnum<CUIDType>(answer.kind), ToEnum<IDsError>(answer.error)};
}

IdResult IDs::GetGAID() { return ToResult(Sdk<IDeviceIdsSdk>().GetGAID()); }

void IDs::GetGAIDAsync(OwnerRef owner, std::function<void(const IdResult&)> onComplete) {
  Sdk<IDeviceIdsSdk>().GetGAIDAsync([=](const IDeviceIdsSdk::Answer& answer) {
    // The owner is checked when the answer arrives, since it may have gone in the meantime.
    if (owner.IsAlive()) onComplete(ToResult(answer));
  });
}

IdResult IDs::GetAppsFlyerId() {
  const std::lock_guard guard(mutex_);
  try {
    // Asked again on each call until an id arrives; a failure is logged and reported as AF_ERR,
    // not thrown.
    if (appsFlyerId_.empty()) appsFlyerId_ = Sdk<IAppsFlyerSdk>().AppsFlyerId();
  } catch (const std::exception& failure) {
    Logging::Warn(failure, "The AppsFlyer id is not available");
  }
  return {appsFlyerId_, appsFlyerId_.empty() ? IDsError::AF_ERR : IDsError::NOT_ERR};
}

}  // namespace ids
