#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "save/DBHelper.h"

/// One row of a log queue.
struct CommonLogEntity {
  /// Assigned by the queue.
  int Id = 0;
  /// Rows of level 2 or more are kept but never read back.
  int Level = 0;
  /// Failed uploads so far. It is stored, but a row read back has 0.
  int Count = 0;
  std::string Data;
  /// Unix milliseconds, stamped by the queue.
  int64_t TS = 0;
};

/// A queue of rows that wait for their upload, in a database file of its own. For one thread at a time.
class LogDB {
 public:
  explicit LogDB(std::string_view databaseName);

  /// Skips a row without data.
  void AddLog(const CommonLogEntity& log);
  /// Of all levels.
  int64_t Count();

  /// Up to `limit` rows, newest first. They stay in the queue until deleted.
  std::vector<CommonLogEntity> AquireLogs(int limit);
  std::optional<CommonLogEntity> AquireOneLog();
  void IncrLogCount(const CommonLogEntity& log);

  bool DeleteLog(const CommonLogEntity& log);
  /// These two give the number of rows deleted.
  int DeleteLogs(const std::vector<CommonLogEntity>& logs);
  int DeleteOldLogs(int64_t count);

 private:
  DBHelper database_;
};
