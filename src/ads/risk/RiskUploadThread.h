#pragma once

#include <atomic>
#include <mutex>

#include "platform/Http.h"
#include "platform/MessageLoop.h"
#include "save/LogDB.h"

/// How the risk collector is spoken to.
namespace RiskControlDataUpload {

HttpRequest Post(std::string_view path, std::string record);
inline bool Succeeded(const HttpResponse& response) { return response.Answered() && response.status == 200; }

}  // namespace RiskControlDataUpload

/// Keeps risk records in a persistent queue and posts them one at a time, newest first. After a failure it rests until
/// the next record comes; so do the records of earlier runs. Its operations are for the main thread.
class RiskUploadThread {
 public:
  static constexpr const char* DB_NAME = "log_risk_v1.db";
  /// Past so many rows the oldest go.
  static constexpr int DB_LOG_MAX_COUNT = 300;

  void AddRisk(std::string record);
  /// From now on records are only stored.
  void OnApplicationQuit() { shouldStop_ = true; }

 private:
  void TryStart();
  void Run();
  void SaveNewRecords();
  bool TryUpload(const CommonLogEntity& row);

  std::mutex mutex_;
  std::vector<std::string> newRecords_;
  std::atomic<bool> wakePending_ = false;
  std::atomic<bool> shouldStop_ = false;
  /// The worker's own.
  std::optional<LogDB> rows_;
  MessageLoop worker_{"risk-upload", platform::BackgroundWork::Kind::Network};
};
