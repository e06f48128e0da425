#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "devserver/Service.h"
#include "platform/Sql.h"

namespace devserver {

/// The backend's accounts and the texts each stores, in an SQLite file. Every bound is checked as a value is stored, so
/// an account never holds more than these, and storing costs the same however much it holds. Two servers of one data
/// folder share the file, each waiting for the other's turn to end.
class UserAccounts {
 public:
  static constexpr size_t kMostAccounts = 1000;
  static constexpr size_t kMostKeys = 5000;
  static constexpr size_t kLongestKey = 256;
  static constexpr size_t kLongestValue = 64 << 10;
  /// Of all an account's keys and values together.
  static constexpr int64_t kMostBytes = 8 << 20;
  static constexpr size_t kMostEntriesPerRequest = 1000;

  struct Entry {
    std::string key;
    std::string value;
  };
  struct Stored {
    std::string key, value, created, updated;
  };

  /// Throws platform::SqlError when the file cannot be opened.
  UserAccounts(const std::filesystem::path& file, const Options& options);

  /// Makes the account when it is new; false when there are as many as are kept.
  bool Open(const std::string& account);
  /// Stores each entry that is there, in one transaction, and says of each whether it was stored: an entry over a bound
  /// is not, and nor is a new key of an account that is full.
  std::vector<bool> Store(const std::string& account, const std::vector<std::optional<Entry>>& entries);
  /// In the order in which they were first stored.
  std::vector<Stored> List(const std::string& account, size_t skip, size_t count);
  /// Those of the keys that the account holds.
  std::vector<Stored> Read(const std::string& account, const std::vector<std::string>& keys);
  /// Each key with whether it was there.
  std::vector<std::pair<std::string, bool>> Delete(const std::string& account, const std::vector<std::string>& keys);

 private:
  std::optional<int64_t> IdOf(const std::string& account);

  const Options& options_;
  std::unique_ptr<platform::SqlDatabase> db_;
};

}  // namespace devserver
