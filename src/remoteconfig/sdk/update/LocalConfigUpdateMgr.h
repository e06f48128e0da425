#pragma once

#include "remoteconfig/sdk/core/TopicConfigService.h"

namespace remoteconfig {

/// Applies the shipped configuration on the first launch and after each change of the application's version. On the
/// first launch the device also joins the local tests.
class LocalConfigUpdateMgr : private InnerService {
 public:
  explicit LocalConfigUpdateMgr(const ServiceManager& services) : InnerService(services) {}

  void Update();

 private:
  bool IsVersionChanged() const;
  bool AreStoresIncomplete() const;

  TopicMetaModelUpdateService& topicMetas_ = Require<TopicMetaModelUpdateService>();
  TopicConfigService& topics_ = Require<TopicConfigService>();
  LocalConfigService& localConfig_ = Require<LocalConfigService>();
  SettingsService& settings_ = Require<SettingsService>();
  PlatformService& platform_ = Require<PlatformService>();
};

}  // namespace remoteconfig
