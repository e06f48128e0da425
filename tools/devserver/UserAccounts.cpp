/*
 * Keeps accounts and their key-value texts in two SQLite tables, with running totals of keys and
 * bytes in each account's row. Storing and deleting change rows and totals in one transaction, so
 * the bounds can be checked without adding up what is stored. An account has to be opened before
 * anything can be stored under it; the other calls treat an unknown name as one that holds
 * nothing.
 */
#include "devserver/UserAccounts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace devserver {

using namespace platform;

namespace {

/// The accounts' file, readable by its owner alone, as the keys are; SQLite gives its journal the same mode.
const std::filesystem::path& Private(const std::filesystem::path& file) {
  // The mode given here counts only when the file is created, so `chmod` follows for one that
  // already exists. Creating it before SQLite opens it means that it does not start out with
  // SQLite's wider default mode.
  const int made = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (made >= 0) close(made);
  chmod(file.c_str(), S_IRUSR | S_IWUSR);
  return file;
}

/// Another server of the same folder may be writing: its turn is short, and worth waiting for rather than refusing.
constexpr auto kLongestWaitForAnother = std::chrono::seconds(10);

}  // namespace

UserAccounts::UserAccounts(const std::filesystem::path& file, const Options& options)
    : options_(options), db_(SqlDatabase::OpenOrReplace(Private(file))) {
  Private(file);  // once more, for a damaged file is replaced by a new one
  // Set before the tables are made, since those statements may also meet another server's lock.
  db_->WaitForLock(kLongestWaitForAnother);
  db_->Execute(
      "CREATE TABLE IF NOT EXISTS accounts (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, keys INTEGER NOT NULL "
      "DEFAULT 0, bytes INTEGER NOT NULL DEFAULT 0)");
  // The UNIQUE pair is what the upsert in `Store` names as its conflict, and no column replaces
  // SQLite's implicit rowid, which `List` sorts by.
  db_->Execute(
      "CREATE TABLE IF NOT EXISTS stored (account INTEGER NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, created "
      "TEXT "
      "NOT NULL, updated TEXT NOT NULL, UNIQUE (account, key))");
}

std::optional<int64_t> UserAccounts::IdOf(const std::string& account) {
  const SqlValue id = db_->Scalar("SELECT id FROM accounts WHERE name = ?", {account});
  return id.IsNull() ? std::nullopt : std::optional(id.Long());
}

bool UserAccounts::Open(const std::string& account) {
  bool open = false;
  db_->Transaction(
      [&] {
        // Looked up first, so that a known account still opens when the table is full. The count
        // and the insert share a transaction, or two servers could both take the last place.
        if (IdOf(account)) {
          open = true;
        } else if (db_->Scalar("SELECT count(*) FROM accounts").Long() < static_cast<int64_t>(kMostAccounts)) {
          db_->Insert("INSERT INTO accounts (name) VALUES (?)", {account});
          open = true;
        }
      },
      SqlDatabase::Lock::AtOnce);
  return open;
}

std::vector<bool> UserAccounts::Store(const std::string& account, const std::vector<std::optional<Entry>>& entries) {
  std::vector<bool> stored(entries.size(), false);
  const std::string now = std::to_string(options_.UnixMs() / 1000);
  db_->Transaction(
      [&] {
        const auto id = IdOf(account);
        // An account that was never opened leaves every answer false.
        if (!id) return;
        const auto totals = db_->Query("SELECT keys, bytes FROM accounts WHERE id = ?", {*id}).at(0);
        int64_t keys = totals["keys"].Long(), bytes = totals["bytes"].Long();
        for (size_t i = 0; i < entries.size(); ++i) {
          if (!entries[i] || entries[i]->key.size() > kLongestKey || entries[i]->value.size() > kLongestValue) continue;
          const auto& [key, value] = *entries[i];
          // The cast makes `length` count bytes, as `std::string::size` does; on TEXT it counts
          // characters, so "é" would be 1 instead of 2 and the totals would drift.
          const SqlValue before =
              db_->Scalar("SELECT length(CAST(value AS BLOB)) FROM stored WHERE account = ? AND key = ?", {*id, key});
          const bool isNew = before.IsNull();
          const int64_t size = static_cast<int64_t>(key.size() + value.size());
          // An overwrite is charged only the difference. With a 3-byte key whose value goes from
          // 10 bytes to 4, an account at 100 bytes becomes 100 + 7 - 13 = 94.
          const int64_t newBytes = bytes + size - (isNew ? 0 : static_cast<int64_t>(key.size()) + before.Long());
          // A full account may still overwrite its keys, since the key limit stops only new ones.
          // An entry that is passed over does not end the loop, so a smaller one after it may
          // still fit.
          if ((isNew && keys >= static_cast<int64_t>(kMostKeys)) || newBytes > kMostBytes) continue;
          // The upsert updates the row in place, which keeps its `created` time and its position
          // in `List`; deleting and inserting again would lose both.
          db_->Execute(
              "INSERT INTO stored (account, key, value, created, updated) VALUES (?, ?, ?, ?, ?) ON CONFLICT (account, "
              "key) "
              "DO UPDATE SET value = excluded.value, updated = excluded.updated",
              {*id, key, value, now, now});
          keys += isNew ? 1 : 0;
          bytes = newBytes;
          stored[i] = true;
        }
        // Written once, after the loop: the local totals already include the earlier entries, so a
        // key repeated in one request is counted as new only the first time.
        db_->Execute("UPDATE accounts SET keys = ?, bytes = ? WHERE id = ?", {keys, bytes, *id});
      },
      SqlDatabase::Lock::AtOnce);
  return stored;
}

namespace {

UserAccounts::Stored ToStored(const SqlRow& row) {
  return {row["key"].String(), row["value"].String(), row["created"].String(), row["updated"].String()};
}

}  // namespace

std::vector<UserAccounts::Stored> UserAccounts::List(const std::string& account, size_t skip, size_t count) {
  std::vector<Stored> list;
  const auto id = IdOf(account);
  if (!id) return list;
  for (const SqlRow& row : db_->Query("SELECT key, value, created, updated FROM stored WHERE account = ? ORDER BY "
                                      "rowid LIMIT ? OFFSET ?",
                                      {*id, static_cast<int64_t>(count), static_cast<int64_t>(skip)})) {
    list.push_back(ToStored(row));
  }
  return list;
}

std::vector<UserAccounts::Stored> UserAccounts::Read(const std::string& account, const std::vector<std::string>& keys) {
  std::vector<Stored> list;
  const auto id = IdOf(account);
  if (!id) return list;
  // The result follows the order of `keys`: one that is not held adds nothing, and one asked for
  // twice is returned twice.
  for (const std::string& key : keys) {
    for (const SqlRow& row :
         db_->Query("SELECT key, value, created, updated FROM stored WHERE account = ? AND key = ?", {*id, key})) {
      list.push_back(ToStored(row));
    }
  }
  return list;
}

std::vector<std::pair<std::string, bool>> UserAccounts::Delete(const std::string& account,
                                                               const std::vector<std::string>& keys) {
  std::vector<std::pair<std::string, bool>> deleted;
  db_->Transaction(
      [&] {
        const auto id = IdOf(account);
        for (const std::string& key : keys) {
          // The size has to be read before the row goes, as it is what the account's total is
          // lowered by. It stays null for an unknown account or key, and for the second mention of
          // a repeated key, which is therefore answered false.
          const SqlValue size =
              id ? db_->Scalar(
                       "SELECT length(CAST(key AS BLOB)) + length(CAST(value AS BLOB)) FROM stored WHERE "
                       "account = ? AND key = ?",
                       {*id, key})
                 : SqlValue();
          if (!size.IsNull()) {
            db_->Execute("DELETE FROM stored WHERE account = ? AND key = ?", {*id, key});
            db_->Execute("UPDATE accounts SET keys = keys - 1, bytes = bytes - ? WHERE id = ?", {size.Long(), *id});
          }
          deleted.emplace_back(key, !size.IsNull());
        }
      },
      SqlDatabase::Lock::AtOnce);
  return deleted;
}

}  // namespace devserver
