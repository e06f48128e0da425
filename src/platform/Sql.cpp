/*
 * Runs SQL over one SQLite connection that threads share, and turns SQLite's result codes into
 * exceptions. A call takes the connection's recursive mutex, compiles and binds a local statement,
 * steps it, and copies out what it needs before the statement is finalized and the lock released.
 * The mutex is recursive because transactions and inserts call back into other methods of the same
 * object. Opening with replacement runs in a fixed order: test the file, set a damaged one aside,
 * square up a cut end, and only then open it for use.
 */
#include "platform/Sql.h"

#include <sqlite3.h>
#include <unistd.h>

#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace platform {
namespace {

constexpr int kBusyTimeoutMs = 250;
/// A file is a whole number of pages, and a page a multiple of this.
constexpr uintmax_t kSmallestPage = 512;

// A missing file counts as 0 bytes, so callers treat "absent" and "empty" alike.
uintmax_t SizeOf(const std::filesystem::path& file) {
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(file, error);
  return error ? 0 : size;
}

// The message is read from the connection at once, because the next call on it may replace it.
void Check(sqlite3* connection, int code) {
  if (code != SQLITE_OK && code != SQLITE_ROW && code != SQLITE_DONE) throw SqlError(code, sqlite3_errmsg(connection));
}

/// A statement with its parameters bound; they must outlive it.
class Statement {
 public:
  // Only the first statement in `sql` is compiled, since the place where SQLite stopped reading is
  // not asked for.
  Statement(sqlite3* connection, std::string_view sql, const SqlDatabase::Parameters& parameters)
      : connection_(connection) {
    sqlite3_stmt* prepared = nullptr;
    Check(connection, sqlite3_prepare_v2(connection, sql.data(), static_cast<int>(sql.size()), &prepared, nullptr));
    // Owned before the checks below, so that a throw from them still finalizes it.
    statement_.reset(prepared);
    // SQLite would quietly take an unbound parameter as NULL. Here "VALUES (?, ?)" with one value
    // compares 2 with 1 and throws.
    if (sqlite3_bind_parameter_count(prepared) != std::ssize(parameters)) {
      throw SqlError(SQLITE_RANGE, fmt::format("wrong number of parameters for: {}", sql));
    }
    int position = 0;
    for (const SqlValue& parameter : parameters) {
      // SQLite numbers parameters from 1, hence the increment before use. The kind held by the
      // variant picks the overload of `Bind`.
      Check(connection, std::visit([&](const auto& value) { return Bind(++position, value); }, parameter.Get()));
    }
  }

  /// True while there is a row.
  bool Step() {
    const int code = sqlite3_step(Raw());
    Check(connection_, code);
    return code == SQLITE_ROW;
  }

  std::vector<std::string> ColumnNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < sqlite3_column_count(Raw()); ++i) names.emplace_back(sqlite3_column_name(Raw(), i));
    return names;
  }

  // Call it only after `Step` gave true. The cells are copies, so they stay valid when the
  // statement moves on.
  std::vector<SqlValue> Cells() const {
    std::vector<SqlValue> cells;
    for (int i = 0; i < sqlite3_column_count(Raw()); ++i) cells.push_back(Cell(i));
    return cells;
  }

 private:
  sqlite3_stmt* Raw() const { return statement_.get(); }

  int Bind(int at, std::nullptr_t) { return sqlite3_bind_null(Raw(), at); }
  int Bind(int at, int64_t value) { return sqlite3_bind_int64(Raw(), at, value); }
  int Bind(int at, double value) { return sqlite3_bind_double(Raw(), at, value); }
  int Bind(int at, const std::string& text) {
    // SQLITE_STATIC means that SQLite keeps the pointer without copying, which is why the
    // parameters must outlive the statement.
    return sqlite3_bind_text64(Raw(), at, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  int Bind(int at, const SqlBlob& blob) {
    return sqlite3_bind_blob64(Raw(), at, blob.bytes.data(), blob.bytes.size(), SQLITE_STATIC);
  }

  std::string Bytes(int column) const {
    // SQLite gives a null pointer for a value of no bytes. The length comes from SQLite and not
    // from a terminator, so zero bytes inside a value survive.
    const auto* data = static_cast<const char*>(sqlite3_column_blob(Raw(), column));
    return data ? std::string(data, sqlite3_column_bytes(Raw(), column)) : std::string();
  }

  SqlValue Cell(int column) const {
    // The kind is that of this very value, not the column's declared type, so it can differ from
    // row to row.
    switch (sqlite3_column_type(Raw(), column)) {
      case SQLITE_INTEGER:
        return sqlite3_column_int64(Raw(), column);
      case SQLITE_FLOAT:
        return sqlite3_column_double(Raw(), column);
      case SQLITE_TEXT:
        return Bytes(column);
      case SQLITE_BLOB:
        return SqlBlob{Bytes(column)};
      default:
        return nullptr;
    }
  }

  sqlite3* connection_;
  std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement_{nullptr, sqlite3_finalize};
};

/// Throws unless the file is sound. It only reads, so a damaged file stays as it was found.
void CheckFile(const std::filesystem::path& file) {
  // SQLite would open it for reading, and leave a read-only log that keeps it unwritable after it has been mended.
  if (access(file.c_str(), W_OK) != 0) throw SqlError(SQLITE_READONLY, "the file cannot be written");
  // It would take this for a new database, and delete the log.
  if (SizeOf(file) == 0 && SizeOf(file.string() + "-wal") > 0) throw SqlError(SQLITE_CORRUPT, "the file is empty");

  sqlite3* opened = nullptr;
  // Without the flag to create, a file that has vanished is an error and not a new, empty
  // database.
  const int code = sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
  // Even a failed open may hand back a connection that must be closed. It stands before the
  // statement, so the statement is finalized first.
  const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> connection(opened, sqlite3_close);
  Check(opened, code);
  sqlite3_busy_timeout(opened, kBusyTimeoutMs);
  // Otherwise closing the last connection would copy the log into the file and delete the log,
  // changing what was only to be examined.
  sqlite3_db_config(opened, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  Statement check(opened, "PRAGMA quick_check(1)", {});
  // A sound file yields the single row "ok"; otherwise the first problem found becomes the error's
  // message.
  const std::string verdict = check.Step() ? check.Cells().at(0).String() : "";
  if (verdict != "ok") throw SqlError(SQLITE_CORRUPT, verdict);
}

/// SQLite reads a missing end as zeros without a word, which spoils a value or two. The rest is worth going on with.
void KeepCopyIfCut(const std::filesystem::path& file) {
  const uintmax_t size = SizeOf(file);
  // A missing or empty file has size 0 and also leaves here.
  if (size % kSmallestPage == 0) return;
  std::error_code error;
  const std::filesystem::path copy = file.string() + ".damaged-end";
  std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing, error);
  if (error) throw SqlError(SQLITE_IOERR, "its end is missing, and no copy can be kept");
  // Filled up to the next multiple: 1000 bytes are 488 past 512, so the new size is 1000 - 488 +
  // 512 = 1024. The copy comes first, so that the file stays untouched if none can be made.
  std::filesystem::resize_file(file, size - size % kSmallestPage + kSmallestPage, error);
  Log::Error("{} has lost its end; it is kept as {}", file.string(), copy.filename().string());
}

}  // namespace

// These are the codes that let `OpenOrReplace` put a file aside. Comparing plain codes works while
// the connection's extended result codes stay off, as they are by default.
bool SqlError::IsDamage() const { return code_ == SQLITE_CORRUPT || code_ == SQLITE_NOTADB; }

bool SqlError::IsBusy() const { return code_ == SQLITE_BUSY || code_ == SQLITE_LOCKED; }

// Anything but an integer goes through its text: "42" gives 42, and the double 3.0 is written "3"
// and gives 3, while 2.5 or a word gives 0.
int64_t SqlValue::Long() const {
  if (const auto* whole = std::get_if<int64_t>(&value_)) return *whole;
  return Text::ParseLong(String()).value_or(0);
}

double SqlValue::Double() const {
  if (const auto* real = std::get_if<double>(&value_)) return *real;
  return Text::ParseDouble(String()).value_or(0);
}

std::string SqlValue::String() const {
  if (const auto* whole = std::get_if<int64_t>(&value_)) return Text::ToString(*whole);
  if (const auto* real = std::get_if<double>(&value_)) return Text::ToString(*real);
  if (const auto* text = std::get_if<std::string>(&value_)) return *text;
  if (const auto* blob = std::get_if<SqlBlob>(&value_)) return blob->bytes;
  return {};
}

// The match is exact in case, and the first one wins: if a join yields two columns "id", this
// reads the left one.
const SqlValue& SqlRow::operator[](std::string_view column) const {
  for (size_t i = 0; i < columns_->size(); ++i) {
    if ((*columns_)[i] == column) return cells_[i];
  }
  throw SqlError(SQLITE_RANGE, fmt::format("no such column: {}", column));
}

void SqlDatabase::Closer::operator()(sqlite3* connection) const { sqlite3_close(connection); }

SqlDatabase::SqlDatabase(const std::filesystem::path& file) {
  std::error_code ignored;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
  sqlite3* opened = nullptr;
  const int code = sqlite3_open(file.c_str(), &opened);
  // Owned before the check, since a failed open can also leave a connection to close.
  connection_.reset(opened);
  Check(opened, code);
  // Set before the first statement, because changing the journal mode may itself have to wait for
  // a lock.
  sqlite3_busy_timeout(opened, kBusyTimeoutMs);
  // A commit is then one append to the log, whole or absent after a crash, and never waits for the disk.
  Execute("PRAGMA journal_mode = WAL");
  Execute("PRAGMA synchronous = NORMAL");
}

std::unique_ptr<SqlDatabase> SqlDatabase::OpenOrReplace(const std::filesystem::path& file) {
  std::error_code ignored;
  try {
    if (std::filesystem::exists(file, ignored)) CheckFile(file);
  } catch (const SqlError& error) {
    // Only damage is replaced. A busy or read-only file, or one that cannot be put aside, goes to
    // the caller as the error it was.
    const auto aside = error.IsDamage() ? Paths::SetAside(file) : std::nullopt;
    if (!aside) throw;
    // The log may hold commits that the file lacks, so it moves along. Left behind, it could be
    // taken for the new file's own. A companion that does not exist is passed over.
    for (const char* companion : {"-wal", "-shm", "-journal"}) {
      std::filesystem::rename(file.string() + companion, aside->string() + companion, ignored);
    }
    Log::Error("{} is damaged ({}); it is kept as {}", file.string(), error.what(), aside->filename().string());
  }
  KeepCopyIfCut(file);
  return std::make_unique<SqlDatabase>(file);
}

int SqlDatabase::Execute(std::string_view sql, const Parameters& parameters) {
  const std::lock_guard guard(mutex_);
  Statement statement(connection_.get(), sql, parameters);
  while (statement.Step()) continue;
  // SQLite keeps the count of the last INSERT, UPDATE or DELETE, so other statements, such as
  // CREATE TABLE, give an old number.
  return sqlite3_changes(connection_.get());
}

int64_t SqlDatabase::Insert(std::string_view sql, const Parameters& parameters) {
  // Held over both calls, so that no other thread can insert before the id is read.
  const std::lock_guard guard(mutex_);
  Execute(sql, parameters);
  return sqlite3_last_insert_rowid(connection_.get());
}

std::vector<SqlRow> SqlDatabase::Query(std::string_view sql, const Parameters& parameters) {
  const std::lock_guard guard(mutex_);
  Statement statement(connection_.get(), sql, parameters);
  // The names are stored once and shared by the rows, which therefore stay usable after the
  // statement is gone.
  const auto columns = std::make_shared<const std::vector<std::string>>(statement.ColumnNames());
  std::vector<SqlRow> rows;
  while (statement.Step()) rows.emplace_back(columns, statement.Cells());
  return rows;
}

SqlValue SqlDatabase::Scalar(std::string_view sql, const Parameters& parameters) {
  const std::lock_guard guard(mutex_);
  Statement statement(connection_.get(), sql, parameters);
  // One step is enough; further rows are never fetched.
  return statement.Step() ? statement.Cells().at(0) : SqlValue();
}

void SqlDatabase::CheckpointByHand() {
  const std::lock_guard guard(mutex_);
  // SQLite's automatic checkpoint is itself such a hook, so setting this one takes its place. The
  // hook runs on the committing thread, and the atomic count lets `LogPages` read without the
  // lock.
  sqlite3_wal_hook(
      connection_.get(),
      [](void* self, sqlite3*, const char*, int pages) {
        static_cast<SqlDatabase*>(self)->logPages_ = pages;
        return SQLITE_OK;
      },
      this);
}

void SqlDatabase::Checkpoint() {
  const std::lock_guard guard(mutex_);
  // The passive kind copies what it can without waiting for readers or writers. If another
  // connection is already checkpointing, it fails as busy and throws.
  Check(connection_.get(),
        sqlite3_wal_checkpoint_v2(connection_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr));
  logPages_ = 0;
}

void SqlDatabase::Transaction(const std::function<void()>& body, Lock lock) {
  const std::lock_guard guard(mutex_);
  // Autocommit is on only while no transaction is open, so this tells an outer unit from a nested
  // one.
  const bool outermost = sqlite3_get_autocommit(connection_.get());
  const bool atOnce = outermost && lock == Lock::AtOnce;
  // Outside the `try`: if the lock is refused, nothing has begun that would need undoing.
  if (atOnce) Execute("BEGIN IMMEDIATE");
  try {
    // Without a BEGIN, the savepoint itself opens a transaction and its release commits it. Nested
    // units can share the name, because SQLite takes the innermost savepoint of that name.
    Execute("SAVEPOINT unit");
    body();
    Execute("RELEASE unit");
    if (atOnce) Execute("COMMIT");
  } catch (...) {
    // Unchecked: after some failures SQLite has rolled back by itself.
    const char* undo = outermost ? "ROLLBACK" : "ROLLBACK TO unit; RELEASE unit";
    // ROLLBACK TO undoes the work but leaves the savepoint standing, so a nested unit must release
    // it too. `sqlite3_exec` runs both statements of that text, where `Execute` would compile just
    // the first.
    sqlite3_exec(connection_.get(), undo, nullptr, nullptr, nullptr);
    throw;
  }
}

void SqlDatabase::WaitForLock(std::chrono::milliseconds most) {
  const std::lock_guard guard(mutex_);
  // Zero makes a statement fail at once when the lock is taken.
  sqlite3_busy_timeout(connection_.get(), static_cast<int>(most.count()));
}

std::string SqlDatabase::Quote(std::string_view identifier) {
  // A quote inside the name is doubled: a"b becomes "a""b".
  return '"' + Text::Replace(identifier, "\"", "\"\"") + '"';
}

}  // namespace platform
