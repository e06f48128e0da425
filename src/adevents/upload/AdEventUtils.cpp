/*
 * Posts encoded events to the collector and keeps each in the local store until it is accepted. An
 * Attempt carries all the state of one delivery, and it is passed by value from Send to the HTTP
 * callback OnReply and back to Send for a retry. Store access and resends are put on the serial
 * thread, since replies arrive on another one. Events left over from earlier runs enter the same
 * loop through UploadAllDatabaseEvent.
 */
#include "adevents/upload/AdEventUtils.h"

#include "adevents/AdHelper.h"
#include "adevents/AdHelperLog.h"
#include "adevents/ThreadSwitcher.h"
#include "adevents/records/RecordJson.h"
#include "adevents/upload/AdHelperEventInfoDB.h"
#include "adevents/upload/CHttpUtils.h"
#include "platform/Json.h"
#include "platform/Text.h"

namespace quillet::helper::AdEventUtils {
namespace {

// Counts resends, not sends. Failures raise retryCount to 1, 2 and 3, with sends after 5 and 10
// seconds; at 3 Send gives up and leaves the row stored.
constexpr int kMostRetries = 2;
/// The first retry waits this long, the second twice as long.
constexpr auto kRetryStep = 5000ms;
constexpr int kBatchSize = 100;
constexpr auto kBatchInterval = 5000ms;
constexpr std::string_view kGdprValue = "0";

struct Attempt {
  /// Nothing while the event has no row.
  std::optional<int64_t> databaseId;
  /// Empty for an event of an earlier run.
  std::string eventName;
  std::string bytes;
  int retryCount = 0;
};

/// Empty when no collector is set up.
std::string CollectorUrl() {
  return CHttpUtils::ServiceUrl(AdHelper::IsTestModeEnabled() ? "adevents.debug_url" : "adevents.url", kGdprValue);
}

void Send(Attempt attempt);

void OnReply(Attempt attempt, const HttpResponse& response) {
  const auto id = attempt.databaseId;
  if (CHttpUtils::Succeeded(response)) {
    AdHelperLog::D("AdEventHelper upload event {}, databaseID: {}, success: {}", attempt.eventName, id.value_or(-1),
                   response.body);
    // The reply comes on a thread of its own, so the deletion is handed to the serial thread.
    // Without an id there is no row to remove.
    if (id) ThreadSwitcher::RunOnSerialThread([id] { AdHelperEventInfoDB::Instance().Delete(*id); });
    return;
  }
  AdHelperLog::D("AdEventHelper upload event {}, databaseID: {}, status: {}, error: {}", attempt.eventName,
                 id.value_or(-1), response.status, response.Answered() ? response.reason : response.errorMessage);
  ++attempt.retryCount;
  ThreadSwitcher::RunOnSerialThread([attempt] { Send(attempt); }, kRetryStep * attempt.retryCount);
}

void Send(Attempt attempt) {
  if (attempt.retryCount > kMostRetries) {
    return AdHelperLog::D("AdEventHelper upload event limit max retry count {}", attempt.eventName);
  }
  // Stored before posting, so the event outlives a crash during the request. A retry or a stored
  // event already has its id and is not inserted twice; if the insert failed, the next attempt
  // tries it again.
  if (!attempt.databaseId) attempt.databaseId = AdHelperEventInfoDB::Instance().Insert(attempt.bytes);
  CHttpUtils::HttpAsyncRequest({.method = "POST", .url = CollectorUrl(), .body = attempt.bytes},
                               [attempt](const HttpResponse& response) { OnReply(attempt, response); });
}

/// Every field as "gEvent.event_meta.ecpm : 25, ".
void LogGEvent(const GEvent& event) {
  // Flattening yields keys such as "/event_meta/ecpm", whose slashes become dots below.
  const Json fields = ToJson(event).flatten();
  std::string text;
  for (const auto& field : fields.items()) {
    text += fmt::format("gEvent{} : {}, ", Text::Replace(field.key(), "/", "."), JsonText(field.value()));
  }
  AdHelperLog::D("AdEventHelper upload gevent : {0}", text);
}

}  // namespace

void UploadEvent(const std::optional<GEvent>& event) {
  if (!event) return;
  if (AdHelper::IsTestModeEnabled()) LogGEvent(*event);
  Send({.eventName = event->event_name(), .bytes = event->SerializeAsString()});
}

void UploadAllDatabaseEvent() {
  // Without a collector the store only grows, and every start would load all of it to no end.
  if (CollectorUrl().empty()) return;
  ThreadSwitcher::RunOnSerialThread([] {
    int index = 0;
    for (EventInfoData& row : AdHelperEventInfoDB::Instance().ReadAll()) {
      // Rows 0 to 99 go out at once, rows 100 to 199 after 5 seconds; row 250 is in batch 2 and
      // waits 10.
      const int batch = index++ / kBatchSize;
      const Attempt attempt{.databaseId = row.EventId, .bytes = std::move(row.EventData)};
      ThreadSwitcher::RunOnSerialThread([attempt] { Send(attempt); }, kBatchInterval * batch);
    }
  });
}

}  // namespace quillet::helper::AdEventUtils
