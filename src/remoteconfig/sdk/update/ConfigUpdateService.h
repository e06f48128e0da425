#pragma once

#include "remoteconfig/sdk/update/RemoteConfigUpdateMgr.h"

namespace remoteconfig {

/// Brings the configuration up to date: from the shipped one at the start, then from the server, also on the SDK's own
/// occasions (a new user's start, and the network coming back during a session).
class ConfigUpdateService final : public InnerService,
                                  private SessionListener,
                                  private PlatformService::ConnectivityChangedListener {
 public:
  using InnerService::InnerService;

  bool Init() override;

  void RefreshConfig(RequestReason reason) { remote_.RefreshConfig(reason); }
  /// Downloads no longer tell the server which cases these topics had.
  void UpdateTopicCaseExpired(const Names& topicIds);

 private:
  void OnSessionStart() override;
  void OnSessionEnd(int64_t durationMillis) override;
  void OnChanged(bool isNetworkConnected) override;
  void PostRefresh(RequestReason reason);

  TopicUpdateInfoModelUpdateService& updateInfos_ = Require<TopicUpdateInfoModelUpdateService>();
  UserPropertyService& user_ = Require<UserPropertyService>();
  SessionService& session_ = Require<SessionService>();
  PlatformService& platform_ = Require<PlatformService>();
  LocalConfigService& localConfig_ = Require<LocalConfigService>();
  RemoteConfigUpdateMgr remote_{Services(), Stream::Normal};
};

}  // namespace remoteconfig
