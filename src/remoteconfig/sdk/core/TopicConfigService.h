#pragma once

#include "remoteconfig/sdk/core/ModelUpdateServices.h"
#include "remoteconfig/sdk/core/TopicCaseModelAgency.h"
#include "remoteconfig/sdk/events/EventService.h"

namespace remoteconfig {

/// A topic as it stands for this user at one moment.
struct TopicConfig {
  std::shared_ptr<const TopicCase> topicCase;
  TopicType topicType = TopicType::LIFE_TIME;
  std::shared_ptr<const CurrentCase> currentCase;  ///< Null until the user has met the topic.

  /// The variable's value, which lives as long as `topicCase`; null when it has none. No type is converted.
  const XValue* GetValue(std::string_view variationName) const;
  /// Whether meeting this case makes it the current one.
  bool ChangesCurrentCase() const;
  /// Whether meeting this case is something to record.
  bool IsExposure() const { return ChangesCurrentCase() || KindOf(topicType) == TopicKind::ONE_TIME; }
};

/// Hears of the served cases of one topic, on the serial thread.
class TopicConfigChangeListener {
 public:
  virtual ~TopicConfigChangeListener() = default;
  virtual void OnConfigFetchFinish() = 0;
  virtual void OnReadyToPreloadResource() = 0;
};

/// Tells which values a topic has for this user, records which cases the user has met, and announces new ones.
class TopicConfigService final : public InnerService {
 public:
  using InnerService::InnerService;

  /// Any thread. Nothing for a topic without a meta or a case.
  std::optional<TopicConfig> GetTopicConfig(std::string_view topicId) const;
  /// Any thread. The listener is called for as long as it lives.
  void AddConfigChangeListener(std::string topicId, std::weak_ptr<TopicConfigChangeListener> listener);

  /// Records that the user has met the case.
  void OnTopicConfigTest(TopicConfig config);
  /// Forgets the case ids of these topics, so that they are served anew.
  void UpdateExpiredData(const Names& topicIds);
  void OnConfigUpdate(const Config& config) override;

  const TopicCaseModelAgency& Cases() const { return cases_; }

 private:
  void PostFollowUps(const std::vector<TopicCase>& incoming);
  void LogGetRemoteConfig();
  void Notify(const Names& topicIds, void (TopicConfigChangeListener::*notice)());

  TopicCaseModelAgency cases_{Require<RemoteAvailableTopicCaseModel>(), Require<RemoteUnavailableTopicCaseModel>(),
                              Require<DefaultTopicCaseModel>()};
  TopicMetaModelUpdateService& topicMetas_ = Require<TopicMetaModelUpdateService>();
  CurrentCaseModelUpdateService& currentCases_ = Require<CurrentCaseModelUpdateService>();
  EventService& events_ = Require<EventService>();
  SettingsService& settings_ = Require<SettingsService>();
  AliasService& alias_ = Require<AliasService>();

  std::mutex listenersMutex_;
  std::vector<std::pair<std::string, std::weak_ptr<TopicConfigChangeListener>>> listeners_;
};

}  // namespace remoteconfig
