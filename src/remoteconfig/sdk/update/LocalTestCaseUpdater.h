#pragma once

#include "remoteconfig/sdk/events/EventService.h"

namespace remoteconfig {

/// Joins the device to the shipped configuration's local tests: draws its cases, puts them in force and reports them.
class LocalTestCaseUpdater : private InnerService {
 public:
  LocalTestCaseUpdater(const ServiceManager& services, const LocalConfig& shipped)
      : InnerService(services), shipped_(shipped) {}

  void Update();

 private:
  const LocalConfig& shipped_;
  TopicUpdateInfoModelUpdateService& updateInfos_ = Require<TopicUpdateInfoModelUpdateService>();
  PlatformService& platform_ = Require<PlatformService>();
  UserPropertyService& user_ = Require<UserPropertyService>();
  LocalLifeTimeTopicCaseModel& localCases_ = Require<LocalLifeTimeTopicCaseModel>();
  AliasService& alias_ = Require<AliasService>();
  EventService& events_ = Require<EventService>();
};

}  // namespace remoteconfig
