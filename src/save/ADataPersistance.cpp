/*
 * Saves a module's values as JSON text in Prefs, each under moduleKey_ plus its name, and keeps
 * the saved names in a list under moduleKey_ alone. Saving and clearing call KeyList, which
 * rereads that list when its text has changed, and then SaveKeyList, which writes whatever
 * keyList_ holds, so KeyList must run first. Reads go straight to the value's key and do not
 * consult the list.
 */
#include "save/ADataPersistance.h"

#include <algorithm>

#include "core/Logging.h"
#include "platform/Prefs.h"
#include "save/CheckedNumber.h"

void ADataPersistance::ClearData(std::string_view key) {
  if (std::erase(KeyList(), key) == 0) return;
  Prefs::DeleteKey(ConvertKey(key));
  SaveKeyList();
}

void ADataPersistance::ClearData(const std::vector<std::string>& keys) {
  std::erase_if(KeyList(), [&](const std::string& key) {
    const bool listed = keys.empty() || std::ranges::count(keys, key) > 0;
    if (listed) Prefs::DeleteKey(ConvertKey(key));
    return listed;
  });
  SaveKeyList();
}

std::string ADataPersistance::ConvertKey(std::string_view key) const { return fmt::format("{}_{}", moduleKey_, key); }

void ADataPersistance::SaveJson(std::string_view key, const Json& value) {
  // The name is listed before the value is written: a stop in between leaves a listed name that
  // reads as absent, not a value that ClearData cannot find.
  if (auto& keys = KeyList(); std::ranges::find(keys, key) == keys.end()) {
    keys.emplace_back(key);
    SaveKeyList();
  }
  Prefs::SetString(ConvertKey(key), JsonText(value));
}

std::optional<Json> ADataPersistance::GetJson(std::string_view key) const {
  const std::string text = Prefs::GetString(ConvertKey(key));
  if (text.empty()) return std::nullopt;
  auto json = ParseJson(text);
  if (!json) LogUnreadable(ConvertKey(key));
  if (json && json->is_null()) return std::nullopt;
  return json;
}

void ADataPersistance::LogUnreadable(const std::string& storeKey) {
  CheckedNumber::LogOnce(storeKey, fmt::format("Corrupt preference file for {}", storeKey));
}

std::vector<std::string>& ADataPersistance::KeyList() {
  std::string text = Prefs::GetString(moduleKey_);
  // Another object of the same module may have saved a new list, so the parsed names are reused
  // only while the stored text is unchanged.
  if (text == keyListText_) return keyList_;

  keyListText_ = std::move(text);
  keyList_.clear();
  if (keyListText_.empty() || keyListText_ == "null") return keyList_;
  if (auto keys = JsonAs<std::vector<std::string>>(ParseJson(keyListText_).value_or(Json()))) {
    keyList_ = std::move(*keys);
  } else {
    LogUnreadable(moduleKey_);
  }
  return keyList_;
}

void ADataPersistance::SaveKeyList() {
  keyListText_ = JsonText(Json(keyList_));
  Prefs::SetString(moduleKey_, keyListText_);
}

std::optional<int64_t> ADataPersistance::GetWholeNumber(std::string_view key, int64_t low, int64_t high) const {
  const std::string text = Prefs::GetString(ConvertKey(key));
  if (text.empty()) return std::nullopt;
  const auto json = ParseJson(text);
  if (!json) {
    CheckedNumber::LogOutOfRange(ConvertKey(key), text);
    return std::nullopt;
  }
  return CheckedNumber::FromJson(*json, ConvertKey(key), low, high);
}

std::optional<std::vector<int64_t>> ADataPersistance::GetWholeNumbers(std::string_view key, int64_t low,
                                                                      int64_t high) const {
  const std::string storeKey = ConvertKey(key);
  const std::string text = Prefs::GetString(storeKey);
  if (text.empty()) return std::nullopt;
  const auto json = ParseJson(text);
  // Null is how a list is stored as not yet set, as a lone number may be.
  if (json && json->is_null()) return std::nullopt;
  if (!json || !json->is_array()) {
    CheckedNumber::LogOutOfRange(storeKey, text);
    return std::nullopt;
  }
  std::vector<int64_t> values;
  for (const Json& item : *json) {
    // One bad item drops the whole list: with bounds 0 to 10, [3,12] and [3,null] both give
    // nothing. FromJson returns nothing for null without logging, so the call below logs it; for
    // 12 that call is silent, as the key is already logged.
    const auto value = item.is_null() ? std::nullopt : CheckedNumber::FromJson(item, storeKey, low, high);
    if (!value) {
      CheckedNumber::LogOutOfRange(storeKey, text);
      return std::nullopt;
    }
    values.push_back(*value);
  }
  return values;
}
