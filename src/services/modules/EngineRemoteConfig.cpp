#include "services/modules/EngineRemoteConfig.h"

#include "core/Logging.h"
#include "core/PlayerInfo.h"
#include "platform/Json.h"
#include "platform/SystemInfo.h"
#include "platform/Text.h"
#include "save/DPlayData.h"
#include "services/analytics/pipeline/EsManager.h"

namespace {

void UpdateTestTags() {
  std::vector<std::string> tags;
  for (const auto& [key, value] : Sdk<IEngineConfigSdk>().Values()) {
    if (key.starts_with("abtest_tags") && !value.empty()) tags.push_back(value);
  }
  if (tags.empty()) return;
  PlayerInfo::Instance().SetTestTags(tags);
  EsManager::Instance().OnLogInfoChanged();
}

Json ParseShape(const std::string& text, Json::value_t shape, const Json& defaultValue) {
  if (text.empty()) return defaultValue;
  Json json = Json::parse(text);
  if (json.type() != shape) throw std::invalid_argument("The remote value has another shape");
  return json;
}

}  // namespace

void EngineRemoteConfig::Init() {
  auto& sdk = Sdk<IEngineConfigSdk>();
  sdk.FetchCompleted.Add(this, [this](IEngineConfigSdk::Origin origin) { ApplyRemoteSettings(origin); });
  sdk.SetCustomUserId(SystemInfo::DeviceUniqueIdentifier());
}

void EngineRemoteConfig::Load() {
  const auto& player = PlayerInfo::Instance();
  const Analysis::Params userAttributes = {{"level", DPlayData::Instance().TopLevel()},
                                           {"score", 0},
                                           {"appVersion", nullptr},
                                           {"firstVersionCode", player.FirstVersionCode()},
                                           {"firstVersion", player.FirstVersion()},
                                           {"firstOpenTime", player.FirstOpenTimeInSecond()},
                                           {"segment", player.Segment()}};
  Logging::Debug("Fetching the remote configuration for {}", userAttributes.ToJsonText());
  Sdk<IEngineConfigSdk>().Fetch(userAttributes, {{"appVersion", nullptr}});
}

void EngineRemoteConfig::ApplyRemoteSettings(IEngineConfigSdk::Origin origin) {
  switch (origin) {
    case IEngineConfigSdk::Origin::Default:
      Logging::Debug("No settings loaded this session; using default values.");
      break;
    case IEngineConfigSdk::Origin::Cached:
      Logging::Debug("No settings loaded this session; using cached values from a previous session.");
      break;
    case IEngineConfigSdk::Origin::Remote:
      Logging::Debug("New settings loaded this session; update values accordingly.");
      updated_ = true;
      UpdateTestTags();
      break;
  }
}

std::string EngineRemoteConfig::GetStrValue(std::string_view key, const std::string& defaultValue) const {
  const Analysis::TextMap values = Sdk<IEngineConfigSdk>().Values();
  const std::string* value = values.Find(key);
  return value ? *value : defaultValue;
}

double EngineRemoteConfig::GetDoubleValue(std::string_view key, double defaultValue) const {
  return Text::ParseFloat(GetStrValue(key, "")).value_or(static_cast<float>(defaultValue));
}

int64_t EngineRemoteConfig::GetLongValue(std::string_view key, int64_t defaultValue) const {
  return Text::ParseLong(GetStrValue(key, "")).value_or(defaultValue);
}

int EngineRemoteConfig::GetIntValue(std::string_view key, int defaultValue) const {
  return Text::ParseInt(GetStrValue(key, "")).value_or(defaultValue);
}

Json EngineRemoteConfig::GetObject(std::string_view key, const Json& defaultValue) const {
  return ParseShape(GetStrValue(key, ""), Json::value_t::object, defaultValue);
}

Json EngineRemoteConfig::GetArray(std::string_view key, const Json& defaultValue) const {
  return ParseShape(GetStrValue(key, ""), Json::value_t::array, defaultValue);
}
