/*
 * Init puts the shipped configuration in force and then listens for sessions; within a session,
 * each report of a connected network posts a refresh to the serial thread.
 */
#include "remoteconfig/sdk/update/ConfigUpdateService.h"

#include "remoteconfig/sdk/update/LocalConfigUpdateMgr.h"

namespace remoteconfig {

bool ConfigUpdateService::Init() {
  LocalConfigUpdateMgr(Services()).Update();
  // The preset cases come after the local update because a case whose topic has no stored meta is
  // skipped.
  remote_.UpdateHelmConfigFromRemote(localConfig_.GetPresetCases());
  session_.AddListener(*this);
  if (user_.IsNewInitialUser(Stream::Normal)) PostRefresh(RequestReason::FIRST_INIT);
  return true;
}

void ConfigUpdateService::UpdateTopicCaseExpired(const Names& topicIds) {
  std::vector<TopicUpdateInfo> infos = updateInfos_.Get(topicIds);
  // The fetch time stays, so clearing the case does not make a topic due earlier.
  for (TopicUpdateInfo& info : infos) info.caseId.clear();
  updateInfos_.Replace(std::move(infos));
}

void ConfigUpdateService::OnSessionStart() { platform_.AddConnectivityChangedListener(*this); }

void ConfigUpdateService::OnSessionEnd(int64_t /*durationMillis*/) {
  remote_.CancelAll();
  platform_.RemoveConnectivityChangedListener(*this);
}

void ConfigUpdateService::OnChanged(bool isNetworkConnected) {
  if (isNetworkConnected) PostRefresh(RequestReason::CONNECTIVITY_STATUS_CHANGE);
}

void ConfigUpdateService::PostRefresh(RequestReason reason) {
  ThreadSwitcher::RunOnSerialThread([this, reason] { RefreshConfig(reason); });
}

}  // namespace remoteconfig
