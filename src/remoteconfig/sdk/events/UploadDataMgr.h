#pragma once

#include <map>
#include <set>

#include "remoteconfig/sdk/core/ModelUpdateServices.h"

namespace remoteconfig {

struct EventUploadRequest {
  Stream stream;
  UploadReason reason;
  std::vector<EventData> events;
};

/// Cuts the waiting events into requests, and remembers which are in flight so that none is in two at once.
class UploadDataMgr {
 public:
  /// The most events in one request, and the number of waiting events that starts an upload.
  static constexpr int CONNECTION_UPLOAD_EVENT_MAX_LIMIT = 20;
  /// Weeks offline leave thousands of events. Reading them all at each attempt would stall the SDK's thread, and the
  /// exit with it.
  static constexpr int kMostRequestsInFlight = 10;

  explicit UploadDataMgr(EventModelUpdateService& waiting) : waiting_(waiting) {}

  /// Whether the events that are not in flight would fill a request, or wait for room among the requests.
  bool HasEnoughToUpload(Stream stream);
  /// New requests, oldest events first, which count as in flight from now on.
  std::vector<EventUploadRequest> GetUploadRequests(Stream stream, UploadReason reason);
  /// Whether the last GetUploadRequests had to leave events behind.
  bool HasBacklog(Stream stream) { return inFlight_[stream].hasBacklog; }
  void OnUploadFinished(const EventUploadRequest& request, bool isDeleteEvents);

 private:
  struct InFlight {
    std::set<int> countIds;
    int requests = 0;
    bool hasBacklog = false;

    bool IsFull() const { return requests >= kMostRequestsInFlight; }
  };

  EventModelUpdateService& waiting_;
  std::map<Stream, InFlight> inFlight_;
};

}  // namespace remoteconfig
