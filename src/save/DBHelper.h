#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Prelude.h"
#include "platform/Sql.h"

/// One of the game's database files, with statements built from table and column names. Values are always bound, never
/// written into the text. A statement that SQLite refuses is logged and answers none, false or 0.
class DBHelper {
 public:
  using Rows = std::vector<SqlRow>;

  struct Column {
    std::string name;
    std::string type;
  };
  struct Cell {
    std::string column;
    SqlValue value;
  };
  /// `column op value`; the terms of a statement are joined by AND.
  struct Term {
    std::string column;
    std::string op;
    SqlValue value;
  };

  /// Opens or creates the database; a damaged file is set aside.
  explicit DBHelper(std::string_view name);
  static std::filesystem::path PathForName(std::string_view name);
  void CloseDataBase() { database_.reset(); }

  /// Runs a statement and gives the number of rows it changed.
  std::optional<int> Execute(std::string_view sql, const SqlDatabase::Parameters& parameters = {});
  std::optional<Rows> Select(std::string_view sql, const SqlDatabase::Parameters& parameters = {});
  /// Keeps what `body` did only when it returns true.
  bool Transaction(const std::function<bool()>& body);

  /// Leaves an existing table as it is.
  bool CreateTable(std::string_view table, const std::vector<Column>& columns);
  bool DropTable(std::string_view table);

  bool Insert(std::string_view table, const std::vector<Cell>& cells) { return Put("INSERT", table, cells); }
  /// Inserts a row in place of any with the same key.
  bool Replace(std::string_view table, const std::vector<Cell>& cells) { return Put("REPLACE", table, cells); }
  bool Update(std::string_view table, const std::vector<Cell>& cells, const std::vector<Term>& where = {});
  /// Adds to a column of the row with that id and gives the number of rows changed.
  int AddIntValue(std::string_view table, std::string_view column, int64_t id, int64_t amount);
  /// True when a row was deleted.
  bool Delete(std::string_view table, const std::vector<Term>& where);

  /// `suffix` is SQL, such as an ORDER BY clause.
  std::optional<Rows> SelectAll(std::string_view table, const std::vector<Term>& where = {},
                                std::string_view suffix = {});
  int64_t Count(std::string_view table, const std::vector<Term>& where = {});

 private:
  bool Put(std::string_view verb, std::string_view table, const std::vector<Cell>& cells);
  /// Runs `use` on the open database; false, and a line in the log, when that fails.
  bool Try(std::string_view sql, const std::function<void(SqlDatabase&)>& use);

  std::unique_ptr<SqlDatabase> database_;
};
