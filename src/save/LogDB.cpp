/*
 * Queues log rows in one SQLite table until their upload is settled. Reading does not reserve
 * rows: the same ones come back until the caller deletes them, or it can record a failed try with
 * IncrLogCount. Those calls find the row by the Id that the read filled in.
 */
#include "save/LogDB.h"

#include "core/Tools.h"
#include "platform/Text.h"

namespace {

constexpr std::string_view kTable = "common_log";
constexpr int kFirstUnreadLevel = 2;

}  // namespace

LogDB::LogDB(std::string_view databaseName) : database_(databaseName) {
  database_.CreateTable(kTable, {{"id", "INTEGER PRIMARY KEY AUTOINCREMENT"},
                                 {"level", "INT"},
                                 {"count", "INT"},
                                 {"ts", "INT"},
                                 {"data", "TEXT"}});
}

void LogDB::AddLog(const CommonLogEntity& log) {
  if (log.Data.empty()) return;
  // The queue's own clock is stored; the TS and Id of the passed entity are ignored.
  const int64_t now = Tools::GetCurrentTimeUnixInMilliSeconds();
  database_.Insert(kTable, {{"level", log.Level}, {"count", log.Count}, {"ts", now}, {"data", log.Data}});
}

int64_t LogDB::Count() { return database_.Count(kTable); }

std::vector<CommonLogEntity> LogDB::AquireLogs(int limit) {
  const auto rows =
      database_.SelectAll(kTable, {{"level", "<", kFirstUnreadLevel}}, fmt::format("ORDER BY id DESC LIMIT {}", limit));
  if (!rows) return {};
  std::vector<CommonLogEntity> logs;
  for (const SqlRow& row : *rows) {
    logs.push_back(
        {.Id = row["id"].Int(), .Level = row["level"].Int(), .Data = row["data"].String(), .TS = row["ts"].Long()});
  }
  return logs;
}

std::optional<CommonLogEntity> LogDB::AquireOneLog() {
  auto logs = AquireLogs(1);
  if (logs.empty()) return std::nullopt;
  return std::move(logs.front());
}

void LogDB::IncrLogCount(const CommonLogEntity& log) { database_.AddIntValue(kTable, "count", log.Id, 1); }

bool LogDB::DeleteLog(const CommonLogEntity& log) { return database_.Delete(kTable, {{"id", "=", log.Id}}); }

int LogDB::DeleteLogs(const std::vector<CommonLogEntity>& logs) {
  std::vector<int> ids;
  for (const CommonLogEntity& log : logs) ids.push_back(log.Id);
  // Ids 4 and 7 give "IN (4,7)". A statement that fails counts as 0 rows deleted.
  return database_.Execute(fmt::format("DELETE FROM {} WHERE id IN ({})", kTable, Text::Join(ids, ","))).value_or(0);
}

int LogDB::DeleteOldLogs(int64_t count) {
  // To SQLite a negative limit is no limit.
  if (count <= 0) return 0;
  // Rows of every level qualify, oldest first; the id settles the order of rows stamped in the
  // same millisecond.
  const std::string sql =
      fmt::format("DELETE FROM {0} WHERE id IN (SELECT id FROM {0} ORDER BY ts, id LIMIT ?)", kTable);
  return database_.Execute(sql, {count}).value_or(0);
}
