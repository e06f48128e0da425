/*
 * Takes events from the main thread and does the storing and uploading as tasks on worker_. AddLog
 * queues under mutex_ and wakes the worker; Run then turns the queue into one stored row and tries
 * to upload a row. rows_ and uploader_ are touched only by those tasks, so they need no lock.
 */
#include "services/analytics/pipeline/EsUploadThread.h"

#include "core/Logging.h"
#include "core/Tools.h"
#include "platform/AppSettings.h"
#include "platform/Json.h"
#include "services/device/NetworkChecker.h"
#include "services/modules/SysModules.h"

using Analysis::Params;

namespace {

constexpr std::string_view DATATUBE_LOG_URL_KEY = "datatube_log_url";
constexpr std::string_view DATATUBE_LOG_KEY = "datatube_log_key";

}  // namespace

void EsUploadThread::Init() {
  const auto& config = SysModules::Instance().Config();
  const std::string url = config.GetStrValue(DATATUBE_LOG_URL_KEY, AppSettings::GetString("events.url"));
  // An empty URL is no fault: the game is set up to stay offline.
  if (!url.empty() && !url.starts_with("https://") && !url.starts_with("http://")) {
    Logging::Error("The event collector's URL is not absolute: {}", url);
    // Leaves uploader_ unset, so Run goes on storing events and uploads none.
    return;
  }
  const DataTubeUploader uploader(url, config.GetStrValue(DATATUBE_LOG_KEY, AppSettings::GetString("events.key")),
                                  AppSettings::GetString("events.secret"));
  worker_.Post([this, uploader] { uploader_ = uploader; });
}

void EsUploadThread::AddLog(Params event, std::shared_ptr<const Params> commonParams) {
  {
    const std::lock_guard guard(mutex_);
    newEvents_.push_back(std::move(event));
    commonParams_ = std::move(commonParams);
  }
  TryStart();
}

void EsUploadThread::TryStart() {
  // Only the call that turns the flag on posts, so a burst of events leaves one Run waiting, not
  // one each.
  if (!wakePending_.exchange(true)) worker_.Post([this] { Run(); });
}

void EsUploadThread::OnApplicationQuit() {
  isStop_ = true;
  TryStart();
}

void EsUploadThread::Run() {
  // Cleared before the work: an event that arrives during this pass posts another Run instead of
  // being missed.
  wakePending_ = false;
  // With 1, even a lone event is stored, while an empty queue still writes no row.
  if (!uploader_ || isStop_) return SaveQueue(1);
  SaveQueue(ES_LOG_CACHE_MAX_LEN);
  const auto rowsBefore = Rows().Count();
  TryUpload();
  const auto rowsNow = Rows().Count();
  // If 1005 rows are still 1005 after the attempt, old ones go; had one been uploaded, 1004 < 1005
  // and nothing is dropped.
  if (rowsNow >= rowsBefore && rowsNow > ES_LOG_DB_MAX_COUNT) Rows().DeleteOldLogs(ES_LOG_DELETE_MIN_COUNT);
}

void EsUploadThread::SaveQueue(size_t fewestEvents) {
  std::unique_lock lock(mutex_);
  if (newEvents_.size() < fewestEvents) return;
  const auto events = std::exchange(newEvents_, {});
  const auto commonParams = commonParams_;
  // Building the JSON and writing the row happen unlocked, so AddLog does not wait for the disk.
  lock.unlock();

  Json row = commonParams->ToJson();
  for (const Params& event : events) row["events"].push_back(event.ToJson());
  Rows().AddLog({.Data = JsonText(row)});
}

void EsUploadThread::TryUpload() {
  if (!Tools::IsNetworkConnect()) return;
  const auto row = Rows().AquireOneLog();
  const auto result = row ? uploader_->UploadEventSync(row->Data) : std::nullopt;
  // No row, or no answer: a waiting row stays as it is for a later wake-up.
  if (!result) return;
  if (result->HasError()) {
    Logging::Warn("upload error: {} logs: \n{}", result->ToString(), row->Data);
  } else {
    Logging::Debug("upload es events: {}", row->Data);
  }
  // A scheme error would recur with the same data, so that row is deleted like an accepted one;
  // other errors keep it and raise its count.
  if (result->HasError() && !result->IsSchemeError()) {
    Rows().IncrLogCount(*row);
  } else {
    Rows().DeleteLog(*row);
  }
}

LogDB& EsUploadThread::Rows() { return rows_ ? *rows_ : rows_.emplace(ES_LOG_DB_NAME); }
