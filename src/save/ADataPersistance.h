#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "platform/Json.h"
#include "save/StoredValue.h"

/// A module document: named values, each stored as JSON text under MODULE_key, and the list of their names under
/// MODULE. A value is anything that converts to JSON: a number, enum, text, container, or record with FIELDS.
/// Values are never cached, so several objects of one module agree.
///
///     class Piggy : public ADataPersistanceSingleton<Piggy> {
///      public:
///       Piggy() : ADataPersistanceSingleton("Piggy") {}
///       STORED_VALUE(int, Coins, "Coins");
///       bool Seen(int level) const { return GetData(fmt::format("Seen{}", level), false); }
///     };
class ADataPersistance {
 public:
  explicit ADataPersistance(std::string moduleKey) : moduleKey_(std::move(moduleKey)) {}

  const std::string& GetModuleKey() const { return moduleKey_; }

  template <class T>
  void SaveData(std::string_view key, const T& value) {
    SaveJson(key, Json(value));
  }

  /// `defaultValue` when the value is absent or null, or (logged) not a T.
  template <class T>
  T GetData(std::string_view key, T defaultValue = {}) const {
    const auto json = GetJson(key);
    if (!json) return defaultValue;
    if (auto value = JsonAs<T>(*json)) return std::move(*value);
    LogUnreadable(ConvertKey(key));
    return defaultValue;
  }
  /// A stored whole number that must lie in [low, high]; nothing when it is absent, and nothing (logged once) when
  /// it is anything else. Every stored number of the timed features is read so.
  template <std::integral T>
  std::optional<T> GetNumber(std::string_view key, T low, T high) const {
    const auto value = GetWholeNumber(key, low, high);
    return value ? std::optional<T>(static_cast<T>(*value)) : std::nullopt;
  }
  /// A stored list of whole numbers that must each lie in [low, high]; nothing when it is absent, and nothing (logged
  /// once) when it is not such a list.
  template <std::integral T>
  std::optional<std::vector<T>> GetNumbers(std::string_view key, T low, T high) const {
    const auto values = GetWholeNumbers(key, low, high);
    if (!values) return std::nullopt;
    return std::vector<T>(values->begin(), values->end());
  }
  std::string GetData(std::string_view key, const char* defaultValue) const {
    return GetData<std::string>(key, defaultValue);
  }

  /// Removes a value that was saved through SaveData.
  void ClearData(std::string_view key);
  /// Removes the listed values; all of the module's when the list is empty.
  void ClearData(const std::vector<std::string>& keys = {});

 protected:
  std::string ConvertKey(std::string_view key) const;

  // What STORED_VALUE expands to.
  template <class T>
  T Read(std::string_view key, T absent = {}) const {
    return GetData<T>(key, std::move(absent));
  }
  template <class T>
  void Write(std::string_view key, const T& value) {
    SaveData(key, value);
  }
  // What STORED_NUMBER expands to.
  template <std::integral T>
  std::optional<T> ReadNumber(std::string_view key, T low, T high) const {
    return GetNumber<T>(key, low, high);
  }

 private:
  void SaveJson(std::string_view key, const Json& value);
  std::optional<Json> GetJson(std::string_view key) const;
  static void LogUnreadable(const std::string& storeKey);
  std::optional<int64_t> GetWholeNumber(std::string_view key, int64_t low, int64_t high) const;
  std::optional<std::vector<int64_t>> GetWholeNumbers(std::string_view key, int64_t low, int64_t high) const;

  std::vector<std::string>& KeyList();
  void SaveKeyList();

  std::string moduleKey_;
  /// The parsed key list, good for as long as the stored text equals keyListText_.
  std::vector<std::string> keyList_;
  std::string keyListText_;
};

/// A module document with one process-wide instance.
template <class T>
class ADataPersistanceSingleton : public Singleton<T>, public ADataPersistance {
 protected:
  explicit ADataPersistanceSingleton(std::string moduleKey) : ADataPersistance(std::move(moduleKey)) {}
};
