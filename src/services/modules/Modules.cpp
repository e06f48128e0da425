/*
 * Builds the typed getters of the remote configuration on GetStrValue, so an implementation
 * supplies only the text lookup. Each getter asks with an empty default, which makes an absent key
 * and an empty value look alike.
 */
#include "services/modules/Modules.h"

#include "platform/Json.h"
#include "platform/Text.h"

namespace {

Json ParseShape(const std::string& text, Json::value_t shape, const Json& defaultValue) {
  if (text.empty()) return defaultValue;
  Json json = Json::parse(text);
  // Valid JSON can still be of the wrong kind: [] passes for GetArray but throws for GetObject.
  if (json.type() != shape) throw std::invalid_argument("The remote value has another shape");
  return json;
}

}  // namespace

double IRemoteConfig::GetDoubleValue(std::string_view key, double defaultValue) const {
  // The default is narrowed to float as well, so a default of 0.1 comes back as about
  // 0.1000000015.
  return Text::ParseFloat(GetStrValue(key, "")).value_or(static_cast<float>(defaultValue));
}

int64_t IRemoteConfig::GetLongValue(std::string_view key, int64_t defaultValue) const {
  return Text::ParseLong(GetStrValue(key, "")).value_or(defaultValue);
}

int IRemoteConfig::GetIntValue(std::string_view key, int defaultValue) const {
  return Text::ParseInt(GetStrValue(key, "")).value_or(defaultValue);
}

Json IRemoteConfig::GetObject(std::string_view key, const Json& defaultValue) const {
  return ParseShape(GetStrValue(key, ""), Json::value_t::object, defaultValue);
}

Json IRemoteConfig::GetArray(std::string_view key, const Json& defaultValue) const {
  return ParseShape(GetStrValue(key, ""), Json::value_t::array, defaultValue);
}
