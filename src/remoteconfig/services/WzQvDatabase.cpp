/*
 * Builds SQL statements from table and column names and runs them on one SQLite connection. Names
 * are quoted into the text, while keys and cell values are bound to question marks. Statements go
 * through Execute or Query, where Guarded turns a failure into false or an empty list, so a caller
 * cannot tell a failed read from an empty table.
 */
#include "remoteconfig/services/WzQvDatabase.h"

#include "core/Logging.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace remoteconfig {
namespace {

constexpr auto Quote = SqlDatabase::Quote;

// One mark for each bound value: a count of 3 gives "?, ?, ?".
std::string Placeholders(size_t count) { return Text::Join(std::vector<std::string>(count, "?"), ", "); }

}  // namespace

WzQvDatabase::WzQvDatabase() {
  try {
    database_ = SqlDatabase::OpenOrReplace(Paths::DataDir() / ".data/db/gametst.db");
  } catch (const std::exception& failure) {
    Logging::Error(failure, "gametst.db cannot be opened:");
    // The fallback also keeps database_ from being null, so the other methods use it without a
    // check.
    database_ = std::make_unique<SqlDatabase>(":memory:");
  }
}

bool WzQvDatabase::Execute(const std::string& sql, const SqlDatabase::Parameters& parameters) {
  return Guarded(sql, [&] { database_->Execute(sql, parameters); });
}

// Types go in unquoted because they can carry constraints such as PRIMARY KEY. A table that
// already exists keeps the columns it has.
bool WzQvDatabase::CreateTable(std::string_view table, const Cells& columns) {
  std::vector<std::string> definitions;
  for (const auto& [name, type] : columns) definitions.push_back(Quote(name) + " " + type);
  return Execute(fmt::format("CREATE TABLE IF NOT EXISTS {} ({})", Quote(table), Text::Join(definitions, ", ")));
}

std::vector<SqlRow> WzQvDatabase::Query(const std::string& sql, const SqlDatabase::Parameters& parameters) {
  std::vector<SqlRow> rows;
  Guarded(sql, [&] { rows = database_->Query(sql, parameters); });
  return rows;
}

// REPLACE deletes the old row and inserts a new one, so in a table with a text key a replaced
// record moves to the end of this order.
std::vector<SqlRow> WzQvDatabase::SelectAll(std::string_view table) {
  return Query(fmt::format("SELECT * FROM {} ORDER BY rowid", Quote(table)));
}

std::vector<SqlRow> WzQvDatabase::Select(std::string_view table, std::string_view keyColumn,
                                         const std::vector<SqlValue>& keys) {
  return Query(fmt::format("SELECT * FROM {} WHERE {} IN ({}) ORDER BY rowid", Quote(table), Quote(keyColumn),
                           Placeholders(keys.size())),
               keys);
}

std::vector<SqlRow> WzQvDatabase::SelectColumn(std::string_view table, std::string_view column) {
  return Query(fmt::format("SELECT {} FROM {} ORDER BY rowid", Quote(column), Quote(table)));
}

int WzQvDatabase::Count(std::string_view table) {
  const auto rows = Query("SELECT COUNT(*) FROM " + Quote(table));
  // A failed query also counts as 0.
  return rows.empty() ? 0 : rows.front()[0].Int();
}

bool WzQvDatabase::Replace(std::string_view table, const std::vector<Cells>& rows) {
  bool allWritten = true;
  const auto writeRows = [&] {
    for (const Cells& row : rows) {
      std::vector<std::string> names;
      SqlDatabase::Parameters values;
      for (const auto& [name, value] : row) {
        names.push_back(Quote(name));
        // Cells are bound as text; SQLite converts them by the type of the column, so "5" is
        // stored as a number in an INTEGER column.
        values.emplace_back(value);
      }
      // Execute answers false for a rejected row instead of throwing, so the transaction goes on:
      // if the second of three rows is rejected, the first and third are still committed.
      allWritten &= Execute(fmt::format("REPLACE INTO {} ({}) VALUES ({})", Quote(table), Text::Join(names, ", "),
                                        Placeholders(row.size())),
                            values);
    }
  };
  try {
    database_->Transaction(writeRows);
    return allWritten;
  } catch (const SqlError& failure) {
    Logging::Error("Commit Exception Type: {0}", "SqlError");
    Logging::Error(failure, "  Message:");
    return false;
  }
}

bool WzQvDatabase::Delete(std::string_view table, std::string_view keyColumn, const std::vector<SqlValue>& keys) {
  return Execute(
      fmt::format("DELETE FROM {} WHERE {} IN ({})", Quote(table), Quote(keyColumn), Placeholders(keys.size())), keys);
}

bool WzQvDatabase::DeleteAll(std::string_view table) { return Execute("DELETE FROM " + Quote(table)); }

}  // namespace remoteconfig
