/*
 * Builds SQL text from table names, column names and terms, and runs it on one SQLite database.
 * The building methods end in Execute or Select, and these two and Transaction reach the database
 * through Try, which turns a missing database, empty text or an SqlError into false. An empty
 * optional therefore means that the statement did not run to its end, while a count of 0 means
 * that it ran and changed nothing. Placeholders are filled by position, so each method must append
 * its values in the order in which their question marks appear.
 */
#include "save/DBHelper.h"

#include "core/Logging.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace {

using Parameters = SqlDatabase::Parameters;

std::string Quote(std::string_view name) { return SqlDatabase::Quote(name); }

/// The WHERE clause of `terms`, whose values are appended to `parameters`.
std::string Where(const std::vector<DBHelper::Term>& terms, Parameters& parameters) {
  // `op` goes into the text as it stands, so it must be an SQL operator. Terms (id, =, 5) and (n,
  // >, 2) give WHERE id = ? AND n > ? with the names quoted, and append 5, then 2. No terms give
  // no clause at all, so the statement then covers the whole table.
  std::vector<std::string> tests;
  for (const auto& [column, op, value] : terms) {
    tests.push_back(fmt::format("{} {} ?", Quote(column), op));
    parameters.push_back(value);
  }
  return tests.empty() ? "" : "WHERE " + Text::Join(tests, " AND ");
}

}  // namespace

DBHelper::DBHelper(std::string_view name) {
  const auto path = PathForName(name);
  Logging::Debug("DBHelper path: {}", path.string());
  // Until this assignment succeeds `database_` is null, and Try answers false for each call, just
  // as it does after CloseDataBase.
  Guarded(path.string(), [&] { database_ = SqlDatabase::OpenOrReplace(path); });
}

std::filesystem::path DBHelper::PathForName(std::string_view name) { return Paths::DataDir() / ".data" / "db" / name; }

bool DBHelper::Try(std::string_view sql, const std::function<void(SqlDatabase&)>& use) {
  if (!database_ || sql.empty()) return false;
  try {
    use(*database_);
    return true;
  } catch (const SqlError& failure) {
    Logging::Error("DBHelper Execute exception sql:{0} M:{1}", sql, failure.what());
    return false;
  }
}

std::optional<int> DBHelper::Execute(std::string_view sql, const Parameters& parameters) {
  std::optional<int> changed;
  // `changed` is assigned only once the call has returned, so an SqlError leaves it empty.
  Try(sql, [&](SqlDatabase& database) { changed = database.Execute(sql, parameters); });
  return changed;
}

std::optional<DBHelper::Rows> DBHelper::Select(std::string_view sql, const Parameters& parameters) {
  std::optional<Rows> rows;
  Try(sql, [&](SqlDatabase& database) { rows = database.Query(sql, parameters); });
  return rows;
}

bool DBHelper::Transaction(const std::function<bool()>& body) {
  // Rollback must not derive from SqlError: it has to pass through the catch in Try unlogged and
  // end the database's transaction as an exception. A statement that fails inside `body` through
  // this class's own methods is already caught there, so `body` must check the result and return
  // false to undo the rest.
  struct Rollback : std::exception {};
  try {
    return Try("transaction", [&](SqlDatabase& database) {
      database.Transaction([&] {
        if (!body()) throw Rollback();
      });
    });
  } catch (const Rollback&) {
    return false;
  }
}

bool DBHelper::CreateTable(std::string_view table, const std::vector<Column>& columns) {
  std::vector<std::string> definitions;
  // The type is not quoted, so it can carry constraints, as in INTEGER PRIMARY KEY.
  for (const auto& [name, type] : columns) definitions.push_back(Quote(name) + " " + type);
  return Execute(fmt::format("CREATE TABLE IF NOT EXISTS {} ({})", Quote(table), Text::Join(definitions, ", ")))
      .has_value();
}

bool DBHelper::DropTable(std::string_view table) {
  // The optional is tested for presence, not for its number, so dropping a table that does not
  // exist also gives true.
  return !table.empty() && Execute("DROP TABLE IF EXISTS " + Quote(table));
}

bool DBHelper::Put(std::string_view verb, std::string_view table, const std::vector<Cell>& cells) {
  std::vector<std::string> columns;
  Parameters values;
  for (const auto& [column, value] : cells) {
    columns.push_back(Quote(column));
    values.push_back(value);
  }
  // One question mark is written per cell: two cells a and b end in (a, b) VALUES (?, ?), with the
  // names quoted.
  const std::string sql = fmt::format("{} INTO {} ({}) VALUES ({})", verb, Quote(table), Text::Join(columns, ", "),
                                      Text::Join(std::vector(cells.size(), '?'), ", "));
  return Execute(sql, values).has_value();
}

bool DBHelper::Update(std::string_view table, const std::vector<Cell>& cells, const std::vector<Term>& where) {
  std::vector<std::string> assignments;
  Parameters values;
  for (const auto& [column, value] : cells) {
    assignments.push_back(Quote(column) + " = ?");
    values.push_back(value);
  }
  // The cells' values are already in `values` when Where appends its own, matching SET before
  // WHERE in the text. The result is true even when no row matched, unlike Delete.
  const std::string sql =
      fmt::format("UPDATE {} SET {} {}", Quote(table), Text::Join(assignments, ", "), Where(where, values));
  return Execute(sql, values).has_value();
}

int DBHelper::AddIntValue(std::string_view table, std::string_view column, int64_t id, int64_t amount) {
  const std::string sql = fmt::format("UPDATE {0} SET {1} = {1} + ? WHERE id = ?", Quote(table), Quote(column));
  const int changed = Execute(sql, {amount, id}).value_or(0);
  if (changed == 0) Logging::Error("AddIntValue Failed");
  return changed;
}

bool DBHelper::Delete(std::string_view table, const std::vector<Term>& where) {
  Parameters values;
  const std::string sql = fmt::format("DELETE FROM {} {}", Quote(table), Where(where, values));
  return Execute(sql, values).value_or(0) > 0;
}

std::optional<DBHelper::Rows> DBHelper::SelectAll(std::string_view table, const std::vector<Term>& where,
                                                  std::string_view suffix) {
  Parameters values;
  const std::string sql = fmt::format("SELECT * FROM {} {} {}", Quote(table), Where(where, values), suffix);
  return Select(sql, values);
}

int64_t DBHelper::Count(std::string_view table, const std::vector<Term>& where) {
  Parameters values;
  const std::string sql = fmt::format("SELECT COUNT(*) FROM {} {}", Quote(table), Where(where, values));
  const auto rows = Select(sql, values);
  // COUNT(*) yields one row even for an empty table, so front() exists whenever the query ran. A
  // failed query also counts as 0.
  return rows ? rows->front()[0].Long() : 0;
}
