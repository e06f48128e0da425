#pragma once

#include "platform/Sql.h"

namespace remoteconfig {

/// The SQLite file of the SDK's models, for any thread. A statement that fails is logged, never thrown.
class WzQvDatabase {
 public:
  /// Pairs of a column's name and its value or type.
  using Cells = std::vector<std::pair<std::string, std::string>>;

  /// Opens "gametst.db" in the data folder. A damaged file is set aside; if none can be had, nothing outlives this run.
  WzQvDatabase();

  bool CreateTable(std::string_view table, const Cells& columns);

  // Rows come in the order of insertion.
  std::vector<platform::SqlRow> SelectAll(std::string_view table);
  std::vector<platform::SqlRow> Select(std::string_view table, std::string_view keyColumn,
                                       const std::vector<platform::SqlValue>& keys);
  std::vector<platform::SqlRow> SelectColumn(std::string_view table, std::string_view column);
  int Count(std::string_view table);

  /// Inserts or replaces the rows in one transaction. One that is rejected is skipped, and makes the answer false.
  bool Replace(std::string_view table, const std::vector<Cells>& rows);
  bool Delete(std::string_view table, std::string_view keyColumn, const std::vector<platform::SqlValue>& keys);
  bool DeleteAll(std::string_view table);

 private:
  bool Execute(const std::string& sql, const platform::SqlDatabase::Parameters& parameters = {});
  std::vector<platform::SqlRow> Query(const std::string& sql, const platform::SqlDatabase::Parameters& parameters = {});

  std::unique_ptr<platform::SqlDatabase> database_;
};

}  // namespace remoteconfig
