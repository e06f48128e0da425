#pragma once

#include "remoteconfig/sdk/core/Config.h"
#include "remoteconfig/sdk/core/ModelAgency.h"

namespace remoteconfig {

/// Reconciles the three stores of cases: the shipped ones, the served ones in force and those that wait for resources.
class TopicCaseModelAgency {
 public:
  using Pointer = std::shared_ptr<const TopicCase>;

  TopicCaseModelAgency(Model<TopicCase>& available, Model<TopicCase>& unavailable, Model<TopicCase>& defaults)
      : available_(available), unavailable_(unavailable), defaults_(defaults) {}

  /// The case in force: the served one, else the shipped one, else null.
  Pointer GetTopicCase(std::string_view topicId) const;
  Pointer GetRemoteAvailableTopicCase(std::string_view topicId) const { return available_.Get(topicId); }
  Pointer GetRemoteResourceNotAvailableTopicCase(std::string_view topicId) const { return unavailable_.Get(topicId); }

  /// The served cases of these topics keep their values but lose their ids.
  void UpdateTopicCaseExpired(const Names& topicIds);

  /// A served case is laid over the case in force, so it need name only the values that it changes.
  void OnConfigUpdate(const Config& config);

 private:
  void UpdateTopicCases(const std::vector<TopicCase>& incoming);

  ModelAgency<TopicCase> available_;
  ModelAgency<TopicCase> unavailable_;
  ModelAgency<TopicCase> defaults_;
};

}  // namespace remoteconfig
