#pragma once

#include "remoteconfig/sdk/core/UserPropertyService.h"
#include "remoteconfig/sdk/events/UploadDataMgr.h"

namespace remoteconfig {

/// Decides when the waiting events go up, given consent. Those that the server does not accept go with a later upload.
class EventUploaderMgr : private InnerService {
 public:
  /// Lets the events of one-time topics that come close together share a request.
  static constexpr std::chrono::milliseconds DELAY_MILLIS{200};

  explicit EventUploaderMgr(const ServiceManager& services) : InnerService(services) {}

  /// Starts to watch the store.
  bool Init() override;

  void OnSdkInit() { UploadBothStreams(UploadReason::SDK_INIT); }
  void OnSessionBackground() { UploadBothStreams(UploadReason::SESSION_BACKGROUND); }
  void OnInitComplete(Stream stream) { Upload(UploadReason::INITIAL_COMPLETED, stream); }
  void UploadEventsWhenSessionEnd() { Upload(UploadReason::SESSION_END, Stream::Normal); }

 private:
  void OnEventInsert(const EventData& event);
  bool IsMeetOneTimeUploadReason(const EventData& event) const;
  void UploadBothStreams(UploadReason reason);
  /// Cancels a delayed upload.
  void Upload(UploadReason reason, Stream stream);
  void SendAll(UploadReason reason, Stream stream);
  void Send(std::shared_ptr<const EventUploadRequest> request);

  EventModelUpdateService& waiting_ = Require<EventModelUpdateService>();
  UserPropertyService& user_ = Require<UserPropertyService>();
  AliasService& alias_ = Require<AliasService>();
  NetworkService& network_ = Require<NetworkService>();
  const bool uploadRealTime_ = Require<PlatformService>().Facts().platform == "iOS";

  UploadDataMgr uploadDataMgr_{waiting_};
  uint64_t latestUpload_ = 0;
};

}  // namespace remoteconfig
