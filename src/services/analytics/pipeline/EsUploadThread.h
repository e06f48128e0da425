#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/MessageLoop.h"
#include "save/LogDB.h"
#include "services/analytics/Params.h"
#include "services/analytics/pipeline/DataTubeUploader.h"

/// The pipeline's worker: gathers events into rows of a persistent queue and uploads one row, the newest, at each
/// wake-up. A row stays until the collector accepts it or calls it malformed. Its operations are for the main thread.
class EsUploadThread {
 public:
  static constexpr const char* ES_LOG_DB_NAME = "es_log_v2.db";
  /// So many queued events make a row.
  static constexpr size_t ES_LOG_CACHE_MAX_LEN = 3;
  /// Past so many rows, a wake-up that uploads nothing drops the oldest few.
  static constexpr int ES_LOG_DB_MAX_COUNT = 1000;
  static constexpr int ES_LOG_DELETE_MIN_COUNT = 10;

  /// Starts uploading. Before, each wake-up stores whatever is queued.
  void Init();
  /// Queues an event, with the common parameters for the row that it will be in, and wakes the worker.
  void AddLog(Analysis::Params event, std::shared_ptr<const Analysis::Params> commonParams);
  void TryStart();
  /// From now on events are stored at once, and nothing is uploaded.
  void OnApplicationQuit();

 private:
  void Run();
  void SaveQueue(size_t fewestEvents);
  void TryUpload();
  LogDB& Rows();

  std::mutex mutex_;
  std::vector<Analysis::Params> newEvents_;
  std::shared_ptr<const Analysis::Params> commonParams_;
  std::atomic<bool> wakePending_ = false;
  std::atomic<bool> isStop_ = false;

  // The worker's own.
  std::optional<LogDB> rows_;
  std::optional<DataTubeUploader> uploader_;

  platform::MessageLoop worker_{"event-upload", platform::BackgroundWork::Kind::Network};
};
