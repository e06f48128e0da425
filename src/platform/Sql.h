#pragma once

#include <atomic>
#include <chrono>
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace platform {

/// What every failed database operation throws.
class SqlError : public std::runtime_error {
 public:
  SqlError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}

  /// The file is corrupt, or no database at all.
  bool IsDamage() const;
  /// Another connection holds the lock.
  bool IsBusy() const;

 private:
  int code_;
};

/// Bytes to bind as a BLOB rather than as text.
struct SqlBlob {
  std::string bytes;
};

/// A bound parameter or a cell of a result. The getters convert between kinds; NULL reads as 0 or empty.
class SqlValue {
 public:
  using Variant = std::variant<std::nullptr_t, int64_t, double, std::string, SqlBlob>;

  SqlValue(std::nullptr_t = nullptr) {}
  SqlValue(std::integral auto value) : value_(static_cast<int64_t>(value)) {}
  SqlValue(double value) : value_(value) {}
  SqlValue(std::string value) : value_(std::move(value)) {}
  SqlValue(std::string_view value) : value_(std::string(value)) {}
  SqlValue(const char* value) : value_(std::string(value)) {}
  SqlValue(SqlBlob value) : value_(std::move(value)) {}

  bool IsNull() const { return value_.index() == 0; }
  int Int() const { return static_cast<int>(Long()); }
  int64_t Long() const;
  double Double() const;
  bool Bool() const { return Long() != 0; }
  /// The text, or a BLOB's bytes.
  std::string String() const;
  const Variant& Get() const { return value_; }

 private:
  Variant value_;
};

/// One row of a result, read by column position or name.
class SqlRow {
 public:
  SqlRow(std::shared_ptr<const std::vector<std::string>> columns, std::vector<SqlValue> cells)
      : columns_(std::move(columns)), cells_(std::move(cells)) {}

  const SqlValue& operator[](int index) const { return cells_.at(index); }
  /// Throws when the result has no such column.
  const SqlValue& operator[](std::string_view column) const;
  const std::vector<std::string>& Columns() const { return *columns_; }

 private:
  std::shared_ptr<const std::vector<std::string>> columns_;
  std::vector<SqlValue> cells_;
};

/// A connection to an SQLite file that threads may share. Values always go in as "?" parameters.
///
///     db.Execute("INSERT INTO words (text, found) VALUES (?, ?)", {word, true});
///     for (const SqlRow& row : db.Query("SELECT * FROM words")) Use(row["text"].String());
class SqlDatabase {
 public:
  using Parameters = std::vector<SqlValue>;

  /// Opens or creates the file and its folder; ":memory:" is a database without a file.
  explicit SqlDatabase(const std::filesystem::path& file);
  /// The same, but checks the file first: a damaged one is set aside with a logged error and a new one begun.
  static std::unique_ptr<SqlDatabase> OpenOrReplace(const std::filesystem::path& file);

  /// Runs one statement and gives the number of rows it changed.
  int Execute(std::string_view sql, const Parameters& parameters = {});
  /// Runs an INSERT and gives the new row's id.
  int64_t Insert(std::string_view sql, const Parameters& parameters = {});
  std::vector<SqlRow> Query(std::string_view sql, const Parameters& parameters = {});
  /// The first cell of the first row; NULL without rows.
  SqlValue Scalar(std::string_view sql, const Parameters& parameters = {});
  /// How a unit takes the file from other connections: as it first writes, or at once.
  enum class Lock { AtFirstWrite, AtOnce };
  /// Runs `body` as one unit, undone if it throws. May be nested; other threads wait meanwhile. A unit that reads
  /// before it writes, beside another process that writes the same file, takes the lock `AtOnce`: the lock taken at
  /// its first write would be refused at once, for its reads may be out of date by then.
  void Transaction(const std::function<void()>& body, Lock lock = Lock::AtFirstWrite);
  /// How long a statement waits for the lock of another connection before it fails as busy; a quarter of a second
  /// unless set.
  void WaitForLock(std::chrono::milliseconds most);

  /// Stops copying the log into the file after commits, which waits for the disk; `Checkpoint` does it instead.
  void CheckpointByHand();
  /// The log's pages after the last commit, once checkpoints are by hand.
  int LogPages() const { return logPages_; }
  /// Copies the log into the file. Any thread may call it; the connection waits meanwhile.
  void Checkpoint();
  /// A table or column name made safe to put into a statement.
  static std::string Quote(std::string_view identifier);

 private:
  struct Closer {
    void operator()(sqlite3* connection) const;
  };

  std::recursive_mutex mutex_;
  std::unique_ptr<sqlite3, Closer> connection_;
  std::atomic<int> logPages_ = 0;
};

}  // namespace platform
