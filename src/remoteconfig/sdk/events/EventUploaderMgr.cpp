#include "remoteconfig/sdk/events/EventUploaderMgr.h"

namespace remoteconfig {

bool EventUploaderMgr::Init() {
  waiting_.AddEventInsertListener([this](const EventData& event) { OnEventInsert(event); });
  return true;
}

void EventUploaderMgr::DelayInit() {
  // Posted once more, to come after whatever the host waits for at its start: a backlog can take a while to read.
  ThreadSwitcher::RunOnSerialThread([this] {
    Upload(UploadReason::SDK_INIT, Stream::Normal);
    Upload(UploadReason::SDK_INIT, Stream::Objects);
  });
}

void EventUploaderMgr::OnEventInsert(const EventData& event) {
  const Stream stream = event.GetStream();
  if (uploadRealTime_) {
    Upload(UploadReason::REAL_TIME, stream);
  } else if (CountEventsToSend(stream) >= CONNECTION_UPLOAD_EVENT_MAX_LIMIT) {
    Upload(UploadReason::STORAGE_20, stream);
  } else if (stream == Stream::Normal && IsMeetOneTimeUploadReason(event)) {
    Upload(UploadReason::ONE_TIME, stream);
  }
}

bool EventUploaderMgr::IsMeetOneTimeUploadReason(const EventData& event) const {
  return std::ranges::any_of(event.topicDataList, [&](const EventTopicData& topic) {
    return topic.topicType == TopicType::ONE_TIME && alias_.IsTestCase(topic.caseId);
  });
}

int EventUploaderMgr::CountEventsToSend(Stream stream) const {
  const auto inFlight = std::ranges::count(inFlight_, stream, &std::pair<Stream, int>::first);
  return waiting_.Of(stream).Count() - static_cast<int>(inFlight);
}

void EventUploaderMgr::Upload(UploadReason reason, Stream stream) {
  const uint64_t upload = ++latestUpload_;
  if (reason != UploadReason::ONE_TIME) return SendAll(reason, stream);
  const auto sendUnlessSuperseded = [=, this] {
    if (upload == latestUpload_) SendAll(reason, stream);
  };
  ThreadSwitcher::RunOnSerialThread(sendUnlessSuperseded, DELAY_MILLIS);
}

void EventUploaderMgr::SendAll(UploadReason reason, Stream stream) {
  if (user_.Consent() != GdprConsentStatus::GRANTED || user_.IsUpgradeUser() || !network_.HasServer()) return;
  std::vector<EventData> batch;
  for (EventData& event : waiting_.Of(stream).All()) {
    if (inFlight_.contains({stream, event.Key()})) continue;
    batch.push_back(std::move(event));
    if (std::ssize(batch) == CONNECTION_UPLOAD_EVENT_MAX_LIMIT) Send(reason, stream, std::exchange(batch, {}));
  }
  if (!batch.empty()) Send(reason, stream, batch);
}

void EventUploaderMgr::Send(UploadReason reason, Stream stream, const std::vector<EventData>& batch) {
  std::vector<int> countIds;
  for (const EventData& event : batch) countIds.push_back(event.Key());

  const auto onUploadFinished = [this, stream, countIds](bool accepted) {
    for (const int countId : countIds) inFlight_.erase({stream, countId});
    if (accepted) waiting_.Of(stream).Delete(countIds);
  };
  network_.UploadEvents(
      reason, batch, user_.UserPropertyForNetworkRequest(false).toSend, [=](NetworkResponseMeta meta) {
        ThreadSwitcher::RunOnSerialThread([=] { onUploadFinished(meta.code == NetworkResponseMeta::kSuccess); });
      });
  for (const int countId : countIds) inFlight_.emplace(stream, countId);
}

}  // namespace remoteconfig
