#pragma once

#include "remoteconfig/sdk/base/HostServices.h"

namespace remoteconfig {

/// Sends downloads and uploads as signed POSTs, each on a thread of its own, to the server that the settings
/// "remoteconfig.url" and "remoteconfig.signing_key" name. Nothing is retried here.
class WzQVNetworkService final : public NetworkService {
 public:
  bool HasServer() const override;
  void GetRemoteConfig(const std::vector<ToDownloadTopic>& topics, const UserProperty& user,
                       DownloadCallback callback) override;
  void UploadEvents(UploadReason reason, const std::vector<EventData>& events, const UserProperty& user,
                    UploadCallback callback) override;
};

}  // namespace remoteconfig
