#pragma once

#include <set>

#include "remoteconfig/sdk/core/ModelUpdateServices.h"
#include "remoteconfig/sdk/core/UserPropertyService.h"

namespace remoteconfig {

/// Sends the waiting events in batches, and deletes those that the server accepts. The others go with a later upload.
class EventUploaderMgr : private InnerService {
 public:
  /// The most events in one request, and the number of waiting events that starts an upload.
  static constexpr int CONNECTION_UPLOAD_EVENT_MAX_LIMIT = 20;
  /// Lets the events of one-time topics that come close together share a request.
  static constexpr std::chrono::milliseconds DELAY_MILLIS{200};

  explicit EventUploaderMgr(const ServiceManager& services) : InnerService(services) {}

  /// Starts to watch the store.
  bool Init() override;
  /// Uploads what the last run left in it.
  void DelayInit() override;
  /// Sends the stream's events that are not in flight already, given consent. Cancels a delayed upload.
  void Upload(UploadReason reason, Stream stream);

 private:
  void OnEventInsert(const EventData& event);
  bool IsMeetOneTimeUploadReason(const EventData& event) const;
  int CountEventsToSend(Stream stream) const;
  void SendAll(UploadReason reason, Stream stream);
  void Send(UploadReason reason, Stream stream, const std::vector<EventData>& batch);

  EventModelUpdateService& waiting_ = Require<EventModelUpdateService>();
  UserPropertyService& user_ = Require<UserPropertyService>();
  AliasService& alias_ = Require<AliasService>();
  NetworkService& network_ = Require<NetworkService>();
  const bool uploadRealTime_ = Require<PlatformService>().Facts().platform == "iOS";

  std::set<std::pair<Stream, int>> inFlight_;  ///< By count id.
  uint64_t latestUpload_ = 0;
};

}  // namespace remoteconfig
