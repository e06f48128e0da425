#pragma once

#include "remoteconfig/sdk/core/ModelUpdateServices.h"
#include "remoteconfig/sdk/core/UserPropertyService.h"

namespace remoteconfig {

/// Turns a logged event into its stored form: stamped with the server's time and the session, and with its cases.
class EventConstructor : private InnerService {
 public:
  explicit EventConstructor(const ServiceManager& services) : InnerService(services) {}

  /// Nothing for an event that is to be dropped.
  std::optional<EventData> ConstructEventData(const QvEvent& event) const;

 private:
  bool AppendAppData(const QvEvent& event, EventData& data) const;
  bool AppendTopicData(const QvEvent& event, EventData& data) const;
  bool IsEventNameValid(const QvEvent& event) const;

  SettingsService& settings_ = Require<SettingsService>();
  UserPropertyService& user_ = Require<UserPropertyService>();
  SessionService& session_ = Require<SessionService>();
  TopicMetaModelUpdateService& topicMetas_ = Require<TopicMetaModelUpdateService>();
  AppEventMetaModelUpdateService& appEventMetas_ = Require<AppEventMetaModelUpdateService>();
  TopicEventMetaModelUpdateService& topicEventMetas_ = Require<TopicEventMetaModelUpdateService>();
  SampleStatusModelUpdateService& sampling_ = Require<SampleStatusModelUpdateService>();
  CurrentCaseModelUpdateService& currentCases_ = Require<CurrentCaseModelUpdateService>();
  AliasService& alias_ = Require<AliasService>();
};

}  // namespace remoteconfig
