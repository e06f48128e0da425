#include "config/GameConfigManager.h"

#include <set>

#include "config/GameConfigUtil.h"
#include "config/GameSettingManager.h"
#include "config/tables/Container.h"
#include "config/tables/LevelTables.h"
#include "config/tables/TableType.h"
#include "config/topics/QvConfigManager.h"
#include "config/topics/QvOverrideConfigManager.h"
#include "core/Logging.h"
#include "engine/Assets.h"
#include "platform/MessageLoop.h"
#include "platform/Paths.h"
#include "puzzle/words/ExtraWordsManager.h"
#include "puzzle/words/MWordLibrary.h"
#include "services/analytics/pipeline/EsManager.h"

namespace {

void SwitchWords(const std::string& languageCode) {
  MWordLibrary::Instance().Load(languageCode);
  ExtraWordsManager::Instance().ChangeLanguage(languageCode);
}

void Deliver(const ContainerEntry& entry, const std::string& languageCode) {
  if (entry.name == RemoteConfigKey::WordList(languageCode)) {
    MWordLibrary::Instance().Add(languageCode, std::string(GetJsonStr(entry.data)));
  } else if (entry.name == RemoteConfigKey::Config_GameSetting) {
    GameSettingManager::Instance().InitGameSettingData(GetJsonStr(entry.data));
  } else if (entry.name == RemoteConfigKey::Config_KeyEvents) {
    EsManager::Instance().InitCfgKeys(GetJsonStr(entry.data));
  } else if (entry.name == RemoteConfigKey::Config_QvOverride) {
    QvOverrideConfigManager::Instance().Init(GetJsonStr(entry.data), QvConfigManager::Instance());
  } else if (const TableType* type = TableType::Find(entry.name)) {
    type->SetData(std::string(entry.name), entry.data);
  }
}

/// Where the packs of languages are read ahead.
platform::MessageLoop& Reader() {
  static auto& loop = *new platform::MessageLoop("levels ahead");
  return loop;
}

/// Delivers every entry, those decoded ahead through what takes them in, and adds their names to `names`, up to the
/// first damaged one.
template <class Decoded>
void DeliverAll(std::string_view bytes, const std::string& languageCode, const Decoded& decoded,
                std::set<std::string>& names) {
  for (ByteReader container(bytes); !container.AtEnd();) {
    const ContainerEntry entry = ReadEntry(container);
    try {
      if (const auto ahead = decoded.find(entry.name); ahead != decoded.end()) {
        ahead->second();
      } else {
        Deliver(entry, languageCode);
      }
    } catch (const std::exception& failure) {
      throw ConfigError(fmt::format("{}: {}", entry.name, failure.what()));
    }
    names.emplace(entry.name);
  }
}

/// The packer puts one of these last, so that a container cut between two entries is noticed too.
std::vector<std::string> RequiredEntries(const std::string& languageCode) {
  if (!languageCode.empty()) return {RemoteConfigKey::WordList(languageCode), "crossdata_" + languageCode};
  return {std::string(RemoteConfigKey::Config_GameSetting), std::string(RemoteConfigKey::Config_KeyEvents),
          std::string(RemoteConfigKey::Config_QvOverride)};
}

}  // namespace

bool GameConfigManager::Init(const Callback& callback) {
  inited_ = false;
  return Load(ContainerAddress::kMain, {}, callback);
}

bool GameConfigManager::LoadCrossData(const std::string& languageCode, bool isLocalCrossData,
                                      const Callback& callback) {
  Logging::Debug("LoadCrossData{}", languageCode);
  if (!DataCrossdata::GetDictionary("crossdata_" + languageCode)) {
    return Load(ContainerAddress::OfLanguage(languageCode, isLocalCrossData), languageCode, callback);
  }
  Logging::Debug("crossdata_ is exist {}", languageCode);
  SwitchTo(languageCode);
  if (callback) callback();
  return true;
}

void GameConfigManager::PrepareCrossData(const std::string& languageCode, bool isLocalCrossData) {
  if (DataCrossdata::GetDictionary("crossdata_" + languageCode)) return;
  preparedAddress_ = ContainerAddress::OfLanguage(languageCode, isLocalCrossData);
  auto done = std::make_shared<std::promise<Prepared>>();
  prepared_ = done->get_future();
  Reader().Post([done, address = preparedAddress_] {
    // One that is missing is read again where it is loaded, which says so.
    Prepared container{.bytes = Assets::LoadBytes(address)};
    try {
      for (ByteReader entries(container.bytes ? *container.bytes : std::string_view()); !entries.AtEnd();) {
        const ContainerEntry entry = ReadEntry(entries);
        const TableType* type = TableType::Find(entry.name);
        if (auto takeIn = type ? type->DecodeAhead(std::string(entry.name), entry.data) : nullptr) {
          container.decoded.emplace(entry.name, std::move(takeIn));
        }
      }
    } catch (const ConfigError&) {
      // A damaged container is refused as it is delivered, where its reason is logged.
    }
    done->set_value(std::move(container));
  });
}

bool GameConfigManager::LoadConfigSync(std::string_view bytes, const std::string& languageCode) {
  return LoadConfigSync(bytes, languageCode, {});
}

bool GameConfigManager::LoadConfigSync(std::string_view bytes, const std::string& languageCode,
                                       const Decoded& decoded) {
  std::set<std::string> names;
  std::optional<std::string> damage;
  try {
    DeliverAll(bytes, languageCode, decoded, names);
    for (const std::string& name : RequiredEntries(languageCode)) {
      if (!names.contains(name)) throw ConfigError(name + " is missing");
    }
  } catch (const ConfigError& error) {
    damage = error.what();
  }
  // What a damaged pack delivered before its damage stays, and belongs to its language as well.
  if (!languageCode.empty()) takenIn_[languageCode].insert(names.begin(), names.end());
  if (damage) {
    Logging::Error("The configuration is damaged: {}", *damage);
    return false;
  }
  // Only now: after a damaged pack the player goes on in the old language, and needs its words.
  if (!languageCode.empty()) SwitchTo(languageCode);
  return true;
}

void GameConfigManager::SwitchTo(const std::string& languageCode) {
  SwitchWords(languageCode);
  // The levels and words of the languages left behind go: a player who comes back to one has its pack read again.
  for (auto language = takenIn_.begin(); language != takenIn_.end();) {
    if (language->first == languageCode) {
      ++language;
      continue;
    }
    for (const std::string& name : language->second) {
      if (const TableType* type = TableType::Find(name)) type->LetGo(name);
    }
    MWordLibrary::Instance().LetGo(language->first);
    language = takenIn_.erase(language);
  }
}

const TableType* GameConfigManager::GetConfigType(std::string_view configName) const {
  return TableType::Find(configName);
}

bool GameConfigManager::Load(std::string_view address, const std::string& languageCode, const Callback& callback) {
  Prepared container;
  // What was read ahead of another container is dropped, and so is what the reader was stopped before.
  if (prepared_.valid() && std::exchange(preparedAddress_, {}) == address) {
    try {
      container = prepared_.get();
    } catch (const std::future_error&) {
    }
  }
  prepared_ = {};
  if (!container.bytes) container = {.bytes = GameConfigUtil::LoadConfigMobile(address)};
  if (!container.bytes) return false;
  if (languageCode.empty()) inited_ = true;
  if (!LoadConfigSync(*container.bytes, languageCode, container.decoded)) return false;
  if (callback) callback();
  return true;
}
