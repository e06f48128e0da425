/*
 * Turns a record's typed reads and writes into calls on the settings store. The key is first
 * prefixed with the module name, then the overloads of Get and Set choose the storage form by the
 * value's type: plain preferences for int, float and string, SettingsX for the rest. JSON objects
 * go through the string form.
 */
#include "save/SaveRecord.h"

#include "core/Logging.h"
#include "platform/Json.h"
#include "platform/Prefs.h"
#include "save/CheckedNumber.h"
#include "save/SettingsX.h"

std::string Storages::Key(std::string_view module, std::string_view key) { return fmt::format("{}__{}", module, key); }

int Storages::IncrementInt(std::string_view module, std::string_view key) {
  const std::string storeKey = Key(module, key);
  const int value = Prefs::GetInt(storeKey) + 1;
  Prefs::SetInt(storeKey, value);
  return value;
}

namespace {

// How each kind of value is read and written.

bool Get(const std::string& key, bool absent) { return SettingsX::GetBool(key, absent); }
int Get(const std::string& key, int absent) { return Prefs::GetInt(key, absent); }
int64_t Get(const std::string& key, int64_t absent) { return SettingsX::GetLong(key, absent); }
float Get(const std::string& key, float absent) { return Prefs::GetFloat(key, absent); }
std::string Get(const std::string& key, const std::string& absent) { return Prefs::GetString(key, absent); }
std::vector<int> Get(const std::string& key, const std::vector<int>& absent) {
  // The key is tested here because the array getter would give an empty list for an absent key,
  // not the caller's fallback.
  return Prefs::HasKey(key) ? SettingsX::GetIntArray(key) : absent;
}
std::vector<float> Get(const std::string& key, const std::vector<float>& absent) {
  return Prefs::HasKey(key) ? SettingsX::GetFloatArray(key) : absent;
}
std::vector<std::string> Get(const std::string& key, const std::vector<std::string>& absent) {
  return Prefs::HasKey(key) ? SettingsX::GetStringArray(key) : absent;
}

void Set(const std::string& key, bool value) { SettingsX::SetBool(key, value); }
void Set(const std::string& key, int value) { Prefs::SetInt(key, value); }
void Set(const std::string& key, int64_t value) { SettingsX::SetLong(key, value); }
void Set(const std::string& key, float value) { Prefs::SetFloat(key, value); }
void Set(const std::string& key, const std::string& value) { Prefs::SetString(key, value); }
void Set(const std::string& key, const std::vector<int>& value) { SettingsX::SetIntArray(key, value); }
void Set(const std::string& key, const std::vector<float>& value) { SettingsX::SetFloatArray(key, value); }
void Set(const std::string& key, const std::vector<std::string>& value) { SettingsX::SetStringArray(key, value); }

}  // namespace

// The type_identity_t parameter keeps T from being deduced, so callers must name the type, and
// with it the storage form.
template <class T>
T SaveRecord::Read(std::string_view key, const std::type_identity_t<T>& absent) const {
  return Get(StoreKey(key), absent);
}

template <class T>
void SaveRecord::Write(std::string_view key, const std::type_identity_t<T>& value) {
  Set(StoreKey(key), value);
}

// The template bodies are visible only here, so other sources can link only to the types
// instantiated below. A new kind of value needs a Get, a Set and a line in this list.
#define VALUE_KIND(T)                                               \
  template T SaveRecord::Read<T>(std::string_view, const T&) const; \
  template void SaveRecord::Write<T>(std::string_view, const T&)
VALUE_KIND(bool);
VALUE_KIND(int);
VALUE_KIND(int64_t);
VALUE_KIND(float);
VALUE_KIND(std::string);
VALUE_KIND(std::vector<int>);
VALUE_KIND(std::vector<float>);
VALUE_KIND(std::vector<std::string>);
#undef VALUE_KIND

int SaveRecord::Increment(std::string_view key) { return Storages::IncrementInt(module_, key); }

std::optional<int64_t> SaveRecord::ReadWholeNumber(std::string_view key, bool isLong, int64_t low, int64_t high) const {
  const std::string storeKey = StoreKey(key);
  if (isLong) {
    // An int64_t is stored as two halves under suffixed keys, with nothing under the plain key. It
    // counts as absent only when both halves are; a single missing half reads as 0.
    if (!Prefs::HasKey(storeKey + "_lowBits") && !Prefs::HasKey(storeKey + "_highBits")) return std::nullopt;
    return CheckedNumber::InRange(SettingsX::GetLong(storeKey), storeKey, low, high);
  }
  if (!Prefs::HasKey(storeKey)) return std::nullopt;
  // An int reads the same whatever the fallback; anything else stored under the key reads as the fallback.
  const int value = Prefs::GetInt(storeKey, 0);
  // A stored 5 gives 5 both times, whereas a stored text gives 0 and then 1 and is rejected.
  if (value != Prefs::GetInt(storeKey, 1)) {
    CheckedNumber::LogOutOfRange(storeKey, Prefs::GetString(storeKey));
    return std::nullopt;
  }
  return CheckedNumber::InRange(value, storeKey, low, high);
}

bool SaveRecord::Has(std::string_view key) const { return Prefs::HasKey(StoreKey(key)); }

void SaveRecord::Delete(std::string_view key) { Prefs::DeleteKey(StoreKey(key)); }

Json SaveRecord::ReadObject(std::string_view key) const {
  auto object = ParseJson(Read<std::string>(key, "{}"));
  // Valid JSON of another type, such as an array, is refused too, so callers can always treat the
  // result as an object. The stored text stays until the next WriteObject replaces it.
  if (object && object->is_object()) return std::move(*object);
  Logging::Error("Corrupt preference file for {}", StoreKey(key));
  return Json::object();
}

void SaveRecord::WriteObject(std::string_view key, const Json& object) { Write<std::string>(key, JsonText(object)); }
