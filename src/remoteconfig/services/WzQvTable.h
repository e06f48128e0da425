/*
 * Implements one of the SDK's models on a database table, for any record that has a column list.
 * That list drives the work: Init creates the table from it, Write turns records into cells by it,
 * and Read turns rows back into records. The first column serves as the key for lookups, deletions
 * and the listing of keys.
 */
#pragma once

#include <span>

#include "platform/Log.h"
#include "remoteconfig/sdk/base/Model.h"
#include "remoteconfig/services/WzQvDatabase.h"
#include "remoteconfig/services/WzQvModelUtil.h"

namespace remoteconfig {

/// One of the SDK's models as a table of the database.
template <class Kind>
class WzQvTable final : public Kind {
 public:
  using Record = typename Kind::Record;
  using Key = typename Kind::Key;

  WzQvTable(std::shared_ptr<WzQvDatabase> database, std::string table)
      : database_(std::move(database)), table_(std::move(table)) {}

  /// Succeeds even when the table cannot be made: the shipped values then still serve from memory.
  bool Init() override {
    WzQvDatabase::Cells definitions;
    for (const auto& column : columns_) definitions.emplace_back(column.name, column.sqlType);
    database_->CreateTable(table_, definitions);
    return true;
  }

  // Replace and Update differ only for EventData; for other records both insert a row or overwrite
  // the one with the same key.
  bool Replace(const std::vector<Record>& records) override { return Write(records, false); }
  bool Update(const std::vector<Record>& records) override { return Write(records, true); }

  bool Delete(const std::vector<Key>& keys) override {
    // No keys means false, without a statement being run.
    return !keys.empty() && database_->Delete(table_, columns_.front().name, {keys.begin(), keys.end()});
  }

  bool DeleteAll() override { return database_->DeleteAll(table_); }

  int Count() override { return database_->Count(table_); }

  std::vector<Record> All() override { return Read(database_->SelectAll(table_)); }

  std::vector<Record> Get(const std::vector<Key>& keys) override {
    // With no keys the condition becomes "IN ()", which SQLite accepts and which matches no row.
    return Read(database_->Select(table_, columns_.front().name, {keys.begin(), keys.end()}));
  }

  std::vector<Key> Keys() override {
    std::vector<Key> keys;
    for (const platform::SqlRow& row : database_->SelectColumn(table_, columns_.front().name)) {
      if constexpr (std::is_same_v<Key, int>) {
        keys.push_back(row[0].Int());
      } else {
        keys.push_back(row[0].String());
      }
    }
    return keys;
  }

 private:
  /// A row that cannot be read is logged and skipped.
  std::vector<Record> Read(const std::vector<platform::SqlRow>& rows) const {
    std::vector<Record> records;
    for (const platform::SqlRow& row : rows) {
      const auto textOf = [&](const char* column) { return row[column].String(); };
      // Guarding each row by itself keeps one bad row from losing the rest, and a record is added
      // only after its last column was read.
      platform::Guarded("unreadable row in " + table_, [&] { records.push_back(ReadRecord<Record>(textOf)); });
    }
    return records;
  }

  bool Write(const std::vector<Record>& records, bool keepCountIds) {
    std::vector<WzQvDatabase::Cells> rows;
    for (const Record& record : records) {
      bool leaveKeyToDatabase = false;
      // Replace drops an event's countId so that the database gives a new one, while Update keeps
      // it if set. An event with countId 7 is thus added as a new row by Replace, but overwrites
      // row 7 in Update.
      if constexpr (std::is_same_v<Record, EventData>) leaveKeyToDatabase = !keepCountIds || !record.countId;
      WzQvDatabase::Cells& row = rows.emplace_back();
      // Skipping one column leaves out the key only because the key stands first.
      for (const auto& column : columns_.subspan(leaveKeyToDatabase ? 1 : 0))
        row.emplace_back(column.name, column.write(record));
    }
    return database_->Replace(table_, rows);
  }

  std::shared_ptr<WzQvDatabase> database_;
  std::string table_;
  // A view of the shared list, which is never destroyed, so it stays valid as long as the table
  // lives.
  std::span<const Column<Record>> columns_ = ColumnsOf<Record>();
};

}  // namespace remoteconfig
