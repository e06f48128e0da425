/*
 * Fetches remote settings and answers text lookups from the SDK's current values. Init subscribes
 * to the completion signal, Load sends the player's attributes with the fetch, and
 * ApplyRemoteSettings reacts when the result arrives. Load must come after Init, or the result
 * would find no handler here.
 */
#include "services/modules/EngineRemoteConfig.h"

#include "core/Logging.h"
#include "platform/SystemInfo.h"
#include "save/DPlayData.h"
#include "services/analytics/pipeline/EsManager.h"
#include "services/device/PlayerInfo.h"

namespace {

// Matches by prefix, so a key such as abtest_tags_2 counts too. With no non-empty value found it
// returns early, which leaves the player's present tags in place instead of clearing them.
void UpdateTestTags() {
  std::vector<std::string> tags;
  for (const auto& [key, value] : Sdk<IEngineConfigSdk>().Values()) {
    if (key.starts_with("abtest_tags") && !value.empty()) tags.push_back(value);
  }
  if (tags.empty()) return;
  PlayerInfo::Instance().SetTestTags(tags);
  EsManager::Instance().OnLogInfoChanged();
}

}  // namespace

void EngineRemoteConfig::Init() {
  auto& sdk = Sdk<IEngineConfigSdk>();
  sdk.FetchCompleted.Add(this, [this](IEngineConfigSdk::Origin origin) { ApplyRemoteSettings(origin); });
  sdk.SetCustomUserId(SystemInfo::DeviceUniqueIdentifier());
}

void EngineRemoteConfig::Load() {
  const auto& player = PlayerInfo::Instance();
  const int level = DPlayData::Instance().TopLevel();
  // The first Login has to be done by now; before it, the first version code and open time would
  // be sent as -1 and the first version as 1.0.
  const Analysis::Params userAttributes = {{"level", level},
                                           {"score", 0},
                                           {"appVersion", nullptr},
                                           {"firstVersionCode", player.FirstVersionCode()},
                                           {"firstVersion", player.FirstVersion()},
                                           {"firstOpenTime", player.FirstOpenTimeInSecond()},
                                           {"segment", player.Segment()}};
  Logging::Debug("level:{0},score:{1},firstVersion={2},firstOpenTime={3},segment={4} appVersion: device:{5}", level, 0,
                 player.FirstVersion(), player.FirstOpenTimeInSecond(), player.Segment(),
                 SystemInfo::DeviceUniqueIdentifier());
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
      // Only fresh values count as an update; default and cached ones change neither this flag nor
      // the tags.
      updated_ = true;
      UpdateTestTags();
      break;
  }
}

std::string EngineRemoteConfig::GetStrValue(std::string_view key, const std::string& defaultValue) const {
  // The local map keeps the found string alive until it is copied into the result. A key present
  // with an empty value gives the empty text, not the default.
  const Analysis::TextMap values = Sdk<IEngineConfigSdk>().Values();
  const std::string* value = values.Find(key);
  return value ? *value : defaultValue;
}
