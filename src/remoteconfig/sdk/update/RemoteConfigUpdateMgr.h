#pragma once

#include "remoteconfig/sdk/core/TopicConfigService.h"

namespace remoteconfig {

/// The downloads of one stream: when one may go, which topics it asks for, and what its reply changes.
class RemoteConfigUpdateMgr : private InnerService {
 public:
  RemoteConfigUpdateMgr(const ServiceManager& services, Stream stream) : InnerService(services), stream_(stream) {}

  /// Downloads the topics that are due, if consent, the session and the rate limits allow it. At most one download is
  /// on the wire; a refresh meanwhile follows it.
  void RefreshConfig(RequestReason reason);
  /// Forgets the running download, whose reply is then dropped, and the refresh that waits for it.
  void CancelAll();

  /// Puts the cases of these topics in force and returns them. The server cannot introduce a topic.
  std::vector<TopicCase> UpdateHelmConfigFromRemote(const std::vector<Topic>& topics);

 private:
  /// One download order.
  struct ConfigFetchInfo {
    std::vector<ToDownloadTopic> toDownloadTopics;
    NetworkUserProperty userProperty;
  };

  bool IsMeetRequestCondition(RequestReason reason);
  bool PassRateLimit(Setting<DateTime> lastTrigger, TimeSpan interval);
  bool IsNeedToUpdate(TopicType type, const TopicUpdateInfo* info) const;
  std::vector<ToDownloadTopic> GetToDownloadTopics(bool lifeTimeOnly) const;
  bool HasUnsentCustomProperties() const;

  void FetchInner(RequestReason reason);
  void OnFetchComplete(const std::shared_ptr<const ConfigFetchInfo>& order, const std::optional<RemoteConfig>& config);
  void OnDownloadSuccess(const ConfigFetchInfo& order, const RemoteConfig& config);
  CaseIdChanges LocalTestsEndedBy(const std::vector<TopicCase>& served) const;
  void UpdateFetchData(const ConfigFetchInfo& order, const std::vector<TopicCase>& served);

  TopicUpdateInfoModelUpdateService& updateInfos_ = Require<TopicUpdateInfoModelUpdateService>();
  TopicMetaModelUpdateService& topicMetas_ = Require<TopicMetaModelUpdateService>();
  AppMetaModelUpdateService& appMeta_ = Require<AppMetaModelUpdateService>();
  UserPropertyService& user_ = Require<UserPropertyService>();
  SessionService& session_ = Require<SessionService>();
  TopicConfigService& topics_ = Require<TopicConfigService>();
  EventService& events_ = Require<EventService>();
  SettingsService& settings_ = Require<SettingsService>();
  AliasService& alias_ = Require<AliasService>();
  NetworkService& network_ = Require<NetworkService>();
  PlatformService& platform_ = Require<PlatformService>();

  const Stream stream_;
  std::shared_ptr<const ConfigFetchInfo> runningConfigFetchInfo_;
  std::optional<RequestReason> pendingRequestReason_;
};

}  // namespace remoteconfig
