/*
 * Cuts each stream's waiting events into requests, and keeps the keys of those in flight.
 * GetUploadRequests marks events, and OnUploadFinished must follow once for each request to free
 * its place and its keys.
 */
#include "remoteconfig/sdk/events/UploadDataMgr.h"

namespace remoteconfig {

bool UploadDataMgr::HasEnoughToUpload(Stream stream) {
  const InFlight& inFlight = inFlight_[stream];
  // With 25 events waiting and 6 in flight, 19 are left, which is too few; one more starts an
  // upload. When full, the answer is true so that GetUploadRequests notes the backlog.
  return inFlight.IsFull() ||
         waiting_.Of(stream).Count() - std::ssize(inFlight.countIds) >= CONNECTION_UPLOAD_EVENT_MAX_LIMIT;
}

std::vector<EventUploadRequest> UploadDataMgr::GetUploadRequests(Stream stream, UploadReason reason) {
  InFlight& inFlight = inFlight_[stream];
  // Set before the early return, so that events arriving while all places are taken are sent after
  // an accepted request.
  inFlight.hasBacklog = true;
  if (inFlight.IsFull()) return {};

  Model<EventData>& store = waiting_.Of(stream);
  std::vector<int> countIds = store.Keys();
  std::erase_if(countIds, [&](int countId) { return inFlight.countIds.contains(countId); });

  std::vector<EventUploadRequest> requests;
  auto next = countIds.begin();
  while (next != countIds.end() && !inFlight.IsFull()) {
    const auto first = next;
    std::ranges::advance(next, CONNECTION_UPLOAD_EVENT_MAX_LIMIT, countIds.end());
    std::vector<EventData> events = store.Get(std::vector(first, next));
    // A batch of which nothing could be read takes up no request.
    if (events.empty()) continue;
    for (const EventData& event : events) inFlight.countIds.insert(event.Key());
    ++inFlight.requests;
    requests.push_back({stream, reason, std::move(events)});
  }
  // With 250 events and nothing in flight, ten requests take 200, and the other 50 are the
  // backlog.
  inFlight.hasBacklog = next != countIds.end();
  return requests;
}

void UploadDataMgr::OnUploadFinished(const EventUploadRequest& request, bool isDeleteEvents) {
  InFlight& inFlight = inFlight_[request.stream];
  // The place and the keys are freed whatever the outcome, so refused events, still in the store,
  // can be sent again.
  --inFlight.requests;
  std::vector<int> countIds;
  for (const EventData& event : request.events) {
    countIds.push_back(event.Key());
    inFlight.countIds.erase(event.Key());
  }
  // Events that could not be deleted would be the next to go, again and again.
  if (isDeleteEvents && !waiting_.Of(request.stream).Delete(countIds)) inFlight.hasBacklog = false;
}

}  // namespace remoteconfig
