#pragma once

#include "remoteconfig/sdk/base/ConfigRecords.h"

namespace remoteconfig {

struct UserPropertyConfig {
  CustomAudiencePropertyMetas customUserPropertyMetas;
  std::string jsonId;
  int qvId = 0;
};

/// One change of configuration, shipped or served. Each inner service applies the parts that are present and its own.
struct Config {
  std::vector<TopicMeta> topicMetas;
  std::vector<TopicEventMeta> topicEventMetas;
  std::vector<AppEventMeta> appEventMetas;
  Names toArchiveTopicIds;
  std::vector<TopicCase> topicCases;
  std::optional<AppMeta> appMetaConfig;
  std::optional<SampleStatus> sampleStatus;
  std::optional<UserPropertyConfig> userPropertyConfig;
};

/// The case that a parsed topic brings. A text case is dropped unless the topic and the application are multi-language.
inline std::optional<TopicCase> ConstructTopicCase(const Topic& topic, bool isDefault, bool bothMultiLanguage) {
  if (topic.caseType == CaseType::TEXT_RTOT && !bothMultiLanguage) return std::nullopt;
  return TopicCase{topic.topicId, topic.caseId, topic.caseType, topic.caseLan, topic.topicXs, isDefault};
}

}  // namespace remoteconfig
