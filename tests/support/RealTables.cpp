/*
 * Puts the built assets and a logged-in player in force for tests. The clock is set first, then
 * come the login, the tables and last the play record. The other functions read the shipped
 * container, or hand a table rows of a test's own.
 */
#include "support/RealTables.h"

#include "config/ConfigChapterList.h"
#include "config/GameConfigManager.h"
#include "config/tables/Container.h"
#include "config/tables/TableType.h"
#include "platform/Json.h"
#include "platform/Paths.h"
#include "platform/Prefs.h"
#include "profile/language/MultiLanguageManager.h"
#include "save/DPlayData.h"
#include "services/device/PlayerInfo.h"
#include "support/LocalClock.h"

void LoadRealTables(const std::string& language) {
  // Which bank a level comes from depends on the version first installed, which a real launch has stored by now.
  if (!Prefs::HasKey("app_first_version")) Prefs::SetString("app_first_version", "2.0.0");
  auto& config = GameConfigManager::Instance();
  // A config that is loaded already is not loaded again, while the cross data is loaded on each
  // call because it depends on the language.
  const bool loaded = (config.Inited() || config.Init()) &&
                      config.LoadCrossData(language, MultiLanguageManager::IsLocalCrossData(language));
  if (!loaded) throw ConfigError("the built tables cannot be loaded");
  ConfigChapterList::Init();
  MultiLanguageManager::Instance().ChangeLanguage(language);
}

void StartLoggedInPlayer() {
  SetLocalTime(DateTime(2027, 1, 4, 10));
  PlayerInfo::Instance().Login();
  LoadRealTables();
  DPlayData::Instance().Init();
}

std::string ShippedContainer() { return Paths::ReadFile(Paths::AssetDir() / "Config/config.bytes").value(); }

std::string ShippedSettings() {
  const std::string container = ShippedContainer();
  // The loop is left through the return at the settings entry; the entries before it are read in
  // order and passed over.
  for (ByteReader reader(container);;) {
    const ContainerEntry entry = ReadEntry(reader);
    if (entry.name == RemoteConfigKey::Config_GameSetting) return std::string(GetJsonStr(entry.data));
  }
}

void AddRows(const std::string& configName, std::string_view json) {
  const TableType* type = TableType::Find(configName);
  if (!type) throw ConfigError("there is no table named " + configName);
  // All rows are packed into one buffer, so the table gets them in a single SetData.
  ByteWriter table;
  for (const Json& row : Json::parse(json)) type->PackRow(row, table);
  type->SetData(configName, table.Bytes());
}
