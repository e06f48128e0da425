#include "remoteconfig/sdk/core/ServiceManager.h"

#include "platform/Log.h"
#include "remoteconfig/sdk/base/ThreadSwitcher.h"
#include "remoteconfig/sdk/core/SessionService.h"
#include "remoteconfig/sdk/core/TopicConfigService.h"
#include "remoteconfig/sdk/core/UserPropertyService.h"
#include "remoteconfig/sdk/events/EventService.h"
#include "remoteconfig/sdk/facade/QvInitOption.h"
#include "remoteconfig/sdk/update/ConfigUpdateService.h"

namespace remoteconfig {

bool ServiceManager::Register(std::type_index type, std::unique_ptr<Service> service) {
  if (!service->Init()) return false;
  services_[type] = std::move(service);
  return true;
}

template <class S>
void ServiceManager::CreateInner() {
  try {
    if (Register(typeid(S), std::make_unique<S>(*this))) innerServices_.push_back(Get<S>());
  } catch (const MissingService& missing) {
    platform::Log::Warning("Remote config: {} is left out for want of {}", typeid(S).name(), missing.what());
  }
}

void ServiceManager::Init(const QvInitOption& option) {
  isUpgradeUser_ = option.isUpgradeUser;
  std::vector<Service*> started;
  for (const auto& [type, create] : option.implementations) {
    if (Register(type, create())) started.push_back(services_[type].get());
  }

  // Each finds the ones before it, and sees a change of configuration after them.
  CreateInner<SessionService>();
  CreateInner<TopicEventMetaModelUpdateService>();
  CreateInner<AppMetaModelUpdateService>();
  CreateInner<CurrentCaseModelUpdateService>();
  CreateInner<SampleStatusModelUpdateService>();
  CreateInner<AppEventMetaModelUpdateService>();
  CreateInner<TopicUpdateInfoModelUpdateService>();
  CreateInner<EventModelUpdateService>();
  CreateInner<NewUserEventModelUpdateService>();
  CreateInner<TopicMetaModelUpdateService>();
  CreateInner<UserPropertyService>();
  CreateInner<EventService>();
  CreateInner<TopicConfigService>();
  CreateInner<ConfigUpdateService>();

  started.insert(started.end(), innerServices_.begin(), innerServices_.end());
  for (Service* service : started) ThreadSwitcher::RunOnSerialThread([service] { service->DelayInit(); });
  // Behind the writes of the shipped configuration: if the process dies first, the next start applies it again.
  ThreadSwitcher::RunOnDBThread([this] { RecordAppVersion(); });
}

void ServiceManager::RecordAppVersion() const {
  const auto* platform = Get<PlatformService>();
  auto* stored = Get<SettingsService>();
  if (!platform || !stored) return;
  stored->Put(settings::LastAppVersion, platform->Facts().appVersionCode)
      .Put(settings::LastAppVersionName, platform->Facts().appVersionName)
      .Apply();
}

void ServiceManager::Publish(const Config& config) const {
  for (InnerService* service : innerServices_) service->OnConfigUpdate(config);
}

}  // namespace remoteconfig
