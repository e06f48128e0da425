/*
 * Keeps undelivered events in an SQLite table, one encoded record per row. The constructor opens
 * the file and brings the table into shape; after that each operation runs through Try, which
 * turns an unopened database or an exception into a log line. Callers therefore see a failure only
 * as a missing id or as fewer rows.
 */
#include "adevents/upload/AdHelperEventInfoDB.h"

#include "adevents/AdHelperLog.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace quillet::helper {
namespace {

void CreateTable(SqlDatabase& database) {
  database.Execute("PRAGMA temp_store = 1");
  // AUTOINCREMENT keeps SQLite from reusing the id of a deleted row, so a late Delete cannot hit a
  // newer event.
  database.Execute(
      "CREATE TABLE IF NOT EXISTS DeviceInfoTable(EventId INTEGER PRIMARY KEY AUTOINCREMENT, EventData BLOB)");
  const auto isDataColumn = [](const SqlRow& row) { return Text::EqualsIgnoreCase(row["name"].String(), "EventData"); };
  // CREATE TABLE IF NOT EXISTS leaves an existing table as it is, so one without the data column
  // gets it here.
  if (std::ranges::none_of(database.Query("PRAGMA table_info(DeviceInfoTable)"), isDataColumn)) {
    database.Execute("ALTER TABLE DeviceInfoTable ADD COLUMN EventData BLOB");
  }
}

}  // namespace

AdHelperEventInfoDB::AdHelperEventInfoDB() {
  // If opening throws, database_ stays null and later operations only log.
  try {
    const auto path = Paths::DataDir() / LOCAL_DEVICE_INFO_FILE_NAME;
    AdHelperLog::D("EventInfoData Init dbPath = {}", path.string());
    database_ = SqlDatabase::OpenOrReplace(path);
    CreateTable(*database_);
  } catch (const std::exception& failure) {
    AdHelperLog::D("EventInfoData Init error = {}", failure.what());
  }
}

std::optional<int64_t> AdHelperEventInfoDB::Insert(const std::string& eventData) {
  std::optional<int64_t> eventId;
  Try("Insert", [&](SqlDatabase& database) {
    eventId = database.Insert("INSERT INTO DeviceInfoTable (EventData) VALUES (?)", {SqlBlob{eventData}});
    AdHelperLog::D("EventInfoData insert id: {}", *eventId);
  });
  return eventId;
}

void AdHelperEventInfoDB::Delete(int64_t eventId) {
  Try("Delete", [&](SqlDatabase& database) {
    database.Execute("DELETE FROM DeviceInfoTable WHERE EventId = ?", {eventId});
    AdHelperLog::D("EventInfoData Delete eventId = {0} ", eventId);
  });
}

// A failure part way through still returns the rows gathered before it.
std::vector<EventInfoData> AdHelperEventInfoDB::ReadAll() {
  std::vector<EventInfoData> events;
  Try("ReadAll", [&](SqlDatabase& database) {
    for (const SqlRow& row : database.Query("SELECT * FROM DeviceInfoTable")) {
      events.push_back({row["EventId"].Long(), row["EventData"].String()});
    }
  });
  return events;
}

void AdHelperEventInfoDB::Try(std::string_view operation, const std::function<void(SqlDatabase&)>& use) {
  try {
    if (!database_) throw std::runtime_error("the database is not open");
    use(*database_);
  } catch (const std::exception& failure) {
    AdHelperLog::D("EventInfoData {} error = {}", operation, failure.what());
  }
}

}  // namespace quillet::helper
