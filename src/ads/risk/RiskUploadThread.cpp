/*
 * Takes records from the main thread through a locked list and hands them to a worker, which
 * stores them in a database before posting. One run saves what is new and posts at most one row; a
 * success schedules the next run.
 */
#include "ads/risk/RiskUploadThread.h"

#include "core/Logging.h"
#include "core/Tools.h"
#include "platform/AppSettings.h"
#include "platform/Text.h"
#include "services/device/NetworkChecker.h"

namespace {

constexpr int kRowLevel = 1;

/// "InternalServerError"; the number when the reply has no phrase.
std::string StatusName(const HttpResponse& response) {
  return response.reason.empty() ? std::to_string(response.status) : Text::Replace(response.reason, " ", "");
}

}  // namespace

HttpRequest RiskControlDataUpload::Post(std::string_view path, std::string record) {
  // Without a configured address the url stays empty instead of becoming a bare path.
  std::string url = AppSettings::GetString("risk.collector_url");
  return {.method = "POST", .url = url.empty() ? url : url.append(path), .body = std::move(record)};
}

void RiskUploadThread::AddRisk(std::string record) {
  {
    const std::lock_guard guard(mutex_);
    newRecords_.push_back(std::move(record));
  }
  TryStart();
}

void RiskUploadThread::TryStart() {
  // Several records added before the worker wakes share one run.
  if (!wakePending_.exchange(true)) worker_.Post([this] { Run(); });
}

void RiskUploadThread::Run() {
  // Cleared before the list is taken: a record added after that schedules its own run and is not
  // left behind.
  wakePending_ = false;
  SaveNewRecords();
  // Checked after saving, so records still reach the database while quitting.
  if (shouldStop_) return;
  const auto row = rows_->AquireOneLog();
  if (row && TryUpload(*row)) TryStart();
}

void RiskUploadThread::SaveNewRecords() {
  std::unique_lock lock(mutex_);
  const auto records = std::exchange(newRecords_, {});
  lock.unlock();

  if (!rows_) rows_.emplace(DB_NAME);
  for (const std::string& record : records) rows_->AddLog({.Level = kRowLevel, .Data = record});
  // With 305 rows, the 5 oldest go.
  rows_->DeleteOldLogs(rows_->Count() - DB_LOG_MAX_COUNT);
}

bool RiskUploadThread::TryUpload(const CommonLogEntity& row) {
  if (!Tools::IsNetworkConnect()) return false;
  const HttpResponse response = Http::SendBlocking(RiskControlDataUpload::Post("/vesk/event", row.Data));
  // A row that cannot be deleted must not be posted over and over.
  if (RiskControlDataUpload::Succeeded(response)) return rows_->DeleteLog(row);
  if (response.Answered()) {
    Logging::Error("RiskUploadThread upload error: error code:{}, message:{}", StatusName(response), response.reason);
  }
  return false;
}
