#pragma once

#include "remoteconfig/sdk/core/TopicConfigService.h"

namespace remoteconfig {

/// Brings the stores in line with the shipped configuration: its topics come in, and those it no longer has go.
class UpgradeUpdater : private InnerService {
 public:
  UpgradeUpdater(const ServiceManager& services, const LocalConfig& shipped)
      : InnerService(services), shipped_(shipped) {}

  void Update();

 private:
  Names GetToArchiveTopicIds() const;
  void StoreUpdateInfosOfNewTopics();

  const LocalConfig& shipped_;
  TopicUpdateInfoModelUpdateService& updateInfos_ = Require<TopicUpdateInfoModelUpdateService>();
  TopicMetaModelUpdateService& topicMetas_ = Require<TopicMetaModelUpdateService>();
  TopicConfigService& topics_ = Require<TopicConfigService>();
};

}  // namespace remoteconfig
