/*
 * Watches the waiting store and session milestones, and sends the waiting events in requests. Each
 * trigger ends in Upload, which calls SendAll at once or, for one-time topics, after a delay.
 * SendAll takes requests from uploadDataMgr_, and each finished request reports back there before
 * the next batch is taken.
 */
#include "remoteconfig/sdk/events/EventUploaderMgr.h"

#include "platform/Log.h"

namespace remoteconfig {

bool EventUploaderMgr::Init() {
  waiting_.AddEventInsertListener([this](const EventData& event) { OnEventInsert(event); });
  return true;
}

void EventUploaderMgr::OnEventInsert(const EventData& event) {
  const Stream stream = event.GetStream();
  if (uploadRealTime_) {
    Upload(UploadReason::REAL_TIME, stream);
  } else if (uploadDataMgr_.HasEnoughToUpload(stream)) {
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

void EventUploaderMgr::UploadBothStreams(UploadReason reason) {
  Upload(reason, Stream::Normal);
  Upload(reason, Stream::Objects);
}

void EventUploaderMgr::Upload(UploadReason reason, Stream stream) {
  // Each call takes a new number, and a delayed upload runs only if its number is still the
  // latest. For one-time events at 0, 100 and 250 ms, the tasks at 200 and 300 ms do nothing, and
  // the one at 450 ms sends all three.
  const uint64_t upload = ++latestUpload_;
  if (reason != UploadReason::ONE_TIME) return SendAll(reason, stream);
  const auto sendUnlessSuperseded = [=, this] {
    if (upload == latestUpload_) SendAll(reason, stream);
  };
  ThreadSwitcher::RunOnSerialThread(sendUnlessSuperseded, DELAY_MILLIS);
}

void EventUploaderMgr::SendAll(UploadReason reason, Stream stream) {
  // Consent must be granted, not merely undeclined. The check comes before GetUploadRequests, so
  // nothing is marked as in flight that will not be sent.
  if (user_.Consent() != GdprConsentStatus::GRANTED || user_.IsUpgradeUser() || !network_.HasServer()) return;
  for (EventUploadRequest& request : uploadDataMgr_.GetUploadRequests(stream, reason)) {
    Send(std::make_shared<const EventUploadRequest>(std::move(request)));
  }
}

void EventUploaderMgr::Send(std::shared_ptr<const EventUploadRequest> request) {
  // Shares ownership of the request, which must live until the network answers.
  const auto finish = [this, request](bool accepted) {
    uploadDataMgr_.OnUploadFinished(*request, accepted);
    // Goes on only after an accepted request; continuing after a refusal would send the same
    // events again at once.
    if (accepted && uploadDataMgr_.HasBacklog(request->stream)) SendAll(request->reason, request->stream);
  };
  const auto onComplete = [finish](const NetworkResponseMeta& meta) {
    // Moves the answer to the serial thread, because the in-flight records have no lock.
    ThreadSwitcher::RunOnSerialThread([=] { finish(meta.code == NetworkResponseMeta::kSuccess); });
  };
  const bool started = platform::Guarded("event upload", [&] {
    network_.UploadEvents(request->reason, request->events, user_.UserPropertyForNetworkRequest(false).toSend,
                          onComplete);
  });
  // Without this, the events of a request that did not start would stay marked as in flight and be
  // left out of later uploads.
  if (!started) finish(false);
}

}  // namespace remoteconfig
