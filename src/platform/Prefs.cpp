#include "platform/Prefs.h"

#include <future>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <variant>

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/MessageLoop.h"
#include "platform/Sql.h"

namespace platform {
namespace {

constexpr std::string_view kFileName = "settings.db";
constexpr std::chrono::seconds kRetryDelay(1);
/// SQLite's own point for copying the log into the file, which it would do in the frame's commit.
constexpr int kCheckpointPages = 1000;

using Value = std::variant<int, float, std::string>;

struct Store {
  std::mutex mutex;
  std::map<std::string, Value, std::less<>> values;
  /// Keys set or deleted since the last commit.
  std::set<std::string, std::less<>> changed;
  std::unique_ptr<SqlDatabase> database;
  /// Set while commits fail, so that a full disk is reported once and not tried every frame.
  std::optional<std::chrono::microseconds> retryAt;
  /// The log is copied into the file on a thread of its own, for that waits for the disk. Commits wait until then.
  std::future<void> checkpoint;
};

/// Never destroyed: worker threads may read settings while the process exits.
Store& TheStore() {
  static auto& store = *new Store;
  return store;
}

template <class T, class Fallback>
T Get(std::string_view key, Fallback fallback) {
  auto& store = TheStore();
  const std::lock_guard guard(store.mutex);
  const auto entry = store.values.find(key);
  const T* value = entry == store.values.end() ? nullptr : std::get_if<T>(&entry->second);
  return value ? *value : T(fallback);
}

void Set(std::string_view key, Value value) {
  auto& store = TheStore();
  const std::lock_guard guard(store.mutex);
  if (const auto entry = store.values.find(key); entry != store.values.end() && entry->second == value) return;
  store.values.insert_or_assign(std::string(key), std::move(value));
  store.changed.emplace(key);
}

Value FromCell(const SqlValue& cell) {
  if (std::holds_alternative<int64_t>(cell.Get())) {
    const int64_t value = cell.Long();
    if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
      return static_cast<int>(value);
    // No int holds it, so no int reader may see it wrapped: it stays, as text, which they read as absent.
    return std::to_string(value);
  }
  if (std::holds_alternative<double>(cell.Get())) return static_cast<float>(cell.Double());
  // SQLite stores a NaN as NULL.
  if (cell.IsNull()) return std::numeric_limits<float>::quiet_NaN();
  return cell.String();
}

void WriteChanges(Store& store) {
  for (const std::string& key : store.changed) {
    if (const auto entry = store.values.find(key); entry != store.values.end()) {
      const auto cell = std::visit([](const auto& value) { return SqlValue(value); }, entry->second);
      store.database->Execute("INSERT OR REPLACE INTO settings VALUES (?, ?)", {key, cell});
    } else {
      store.database->Execute("DELETE FROM settings WHERE key = ?", {key});
    }
  }
}

void StartCheckpoint(Store& store) {
  static auto& loop = *new MessageLoop("settings");
  auto task =
      std::make_shared<std::packaged_task<void()>>([database = store.database.get()] { database->Checkpoint(); });
  store.checkpoint = task->get_future();
  // A task that the loop drops, at shutdown, lets the future go all the same.
  loop.Post([task, work = BackgroundWork()] { (*task)(); });
}

/// Whether a checkpoint is still copying; one that failed is left for the next.
bool IsCheckpointing(Store& store, bool wait = false) {
  if (!store.checkpoint.valid()) return false;
  if (!wait && store.checkpoint.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return true;
  try {
    store.checkpoint.get();
  } catch (const std::exception& error) {
    Log::Warning("The settings' log could not be copied into their file: {}", error.what());
  }
  return false;
}

void CommitLocked(Store& store) {
  if (!store.database || store.changed.empty()) return;
  try {
    store.database->Transaction([&] { WriteChanges(store); });
    store.changed.clear();
    store.retryAt.reset();
    if (store.database->LogPages() >= kCheckpointPages) StartCheckpoint(store);
  } catch (const SqlError& error) {
    if (!store.retryAt) Log::Error("The settings could not be saved: {}", error.what());
    store.retryAt = Clock::Monotonic() + kRetryDelay;
  }
}

}  // namespace

int Prefs::GetInt(std::string_view key, int fallback) { return Get<int>(key, fallback); }
float Prefs::GetFloat(std::string_view key, float fallback) { return Get<float>(key, fallback); }
std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
  return Get<std::string>(key, fallback);
}

void Prefs::SetInt(std::string_view key, int value) { Set(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Set(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool Prefs::HasKey(std::string_view key) {
  auto& store = TheStore();
  const std::lock_guard guard(store.mutex);
  return store.values.contains(key);
}

void Prefs::DeleteKey(std::string_view key) {
  auto& store = TheStore();
  const std::lock_guard guard(store.mutex);
  if (store.values.erase(std::string(key)) > 0) store.changed.emplace(key);
}

void Prefs::DeleteAll() {
  auto& store = TheStore();
  const std::lock_guard guard(store.mutex);
  for (const auto& [key, value] : store.values) store.changed.insert(key);
  store.values.clear();
}

std::vector<std::string> Prefs::Keys() {
  auto& store = TheStore();
  const std::lock_guard guard(store.mutex);
  std::vector<std::string> keys;
  for (const auto& [key, value] : store.values) keys.push_back(key);
  return keys;
}

Prefs::OpenResult Prefs::Open(const std::filesystem::path& folder) {
  Close();
  try {
    auto database = SqlDatabase::OpenOrReplace(folder / kFileName);
    // The first write then takes a lock that is held until the process ends, and keeps a second copy out.
    database->Execute("PRAGMA locking_mode = EXCLUSIVE");
    database->Execute("BEGIN EXCLUSIVE");
    database->Execute("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value)");
    database->Execute("COMMIT");
    database->CheckpointByHand();
    const auto rows = database->Query("SELECT key, value FROM settings");

    auto& store = TheStore();
    const std::lock_guard guard(store.mutex);
    for (const SqlRow& row : rows) store.values.emplace(row[0].String(), FromCell(row[1]));
    store.database = std::move(database);
    return OpenResult::Opened;
  } catch (const SqlError& error) {
    if (error.IsBusy()) return OpenResult::InUse;
    Log::Error("The settings in {} could not be opened: {}", folder.string(), error.what());
    return OpenResult::Failed;
  }
}

void Prefs::Commit() {
  auto& store = TheStore();
  const std::lock_guard guard(store.mutex);
  // Until a checkpoint has ended, the frames' changes wait and then land together.
  if (IsCheckpointing(store)) return;
  if (!store.retryAt || Clock::Monotonic() >= *store.retryAt) CommitLocked(store);
}

void Prefs::Close() {
  auto& store = TheStore();
  const std::lock_guard guard(store.mutex);
  IsCheckpointing(store, /*wait=*/true);
  CommitLocked(store);
  store.database.reset();
  store.values.clear();
  store.changed.clear();
  store.retryAt.reset();
}

}  // namespace platform
