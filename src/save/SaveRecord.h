#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/JsonFwd.h"
#include "save/StoredValue.h"

/// The key scheme of the save records.
namespace Storages {

/// module + "__" + key.
std::string Key(std::string_view module, std::string_view key);
/// Adds 1 to the stored int (0 when absent) and returns the new value.
int IncrementInt(std::string_view module, std::string_view key);

}  // namespace Storages

/// Base of the save records: a module's values in the stored settings. Nothing is cached; every read and write goes
/// to the store. A value is a bool, int, int64_t, float, string, or a vector of int, float or string.
class SaveRecord {
 protected:
  explicit SaveRecord(std::string module) : module_(std::move(module)) {}

  template <class T>
  T Read(std::string_view key, const std::type_identity_t<T>& absent = {}) const;
  template <class T>
  void Write(std::string_view key, const std::type_identity_t<T>& value);

  /// A stored int or int64_t that must lie in [low, high]: nothing when it is absent, and nothing (logged once) when it
  /// is anything else.
  template <std::integral T>
  std::optional<T> ReadNumber(std::string_view key, T low, T high) const {
    const auto value = ReadWholeNumber(key, sizeof(T) > sizeof(int), low, high);
    return value ? std::optional<T>(static_cast<T>(*value)) : std::nullopt;
  }

  /// Adds 1 to a stored int (0 when absent) and returns the new value.
  int Increment(std::string_view key);
  bool Has(std::string_view key) const;
  void Delete(std::string_view key);

  /// A JSON object kept as text. An absent or unreadable one reads as the empty object.
  platform::Json ReadObject(std::string_view key) const;
  void WriteObject(std::string_view key, const platform::Json& object);

  std::string StoreKey(std::string_view key) const { return Storages::Key(module_, key); }

 private:
  std::optional<int64_t> ReadWholeNumber(std::string_view key, bool isLong, int64_t low, int64_t high) const;

  std::string module_;
};
