/*
 * Keeps the settings in two forms: settings_, read once into typed fields, and config_, the JSON
 * document itself. The hint getters and the ability test weights use the typed form, while
 * GetValueByPath and Required search the document at each call. A change made by
 * SetInterstitialConfig is therefore seen by the path readers, but does not reach settings_.
 */
#include "config/GameSettingManager.h"

#include <fmt/core.h>

#include "config/RemoteConfigManager.h"
#include "config/WzAttachedPropManager.h"
#include "config/tables/Bytes.h"
#include "config/topics/QvConfigManager.h"
#include "platform/Json.h"

namespace {

std::size_t IndexOf(HINT_BTN_TYPE hint) { return static_cast<std::size_t>(hint); }

}  // namespace

void GameSettingManager::InitGameSettingData(std::string_view text) {
  const std::optional<Json> document = ParseJson(text);
  if (!document || !document->contains("config")) throw ConfigError("the settings are not an object with \"config\"");
  // Read comes first because it may throw: both members then still hold the previous settings.
  settings_ = GameSettings::Read(document->at("config"));
  config_ = std::make_shared<Json>(document->at("config"));
}

template <class T>
T GameSettingManager::GetValueByPath(std::string_view path) const {
  const Json* value = config_ ? GameSettings::Select(*config_, path) : nullptr;
  return value ? JsonAs<T>(*value).value_or(T{}) : T{};
}
// The template's body is in this file, so other files can link only to the types listed here; a
// further type needs its own line.
template int GameSettingManager::GetValueByPath(std::string_view) const;
template float GameSettingManager::GetValueByPath(std::string_view) const;
template std::vector<int> GameSettingManager::GetValueByPath(std::string_view) const;
template Json GameSettingManager::GetValueByPath(std::string_view) const;

// For settings the game cannot do without: a missing key, or no document yet, throws where
// GetValueByPath would answer zero or empty.
template <class T>
T GameSettingManager::Required(std::string_view path) const {
  const Json* value = config_ ? GameSettings::Select(*config_, path) : nullptr;
  if (!value) throw ConfigError(fmt::format("the setting \"{}\" is missing", path));
  return value->get<T>();
}

// The table price is looked up first, so a type outside the table throws even when a remote price
// would replace it. The ratio comes last and thus applies to remote prices as well.
int GameSettingManager::HintCost(HINT_BTN_TYPE hint, bool withCostRatio) const {
  int cost = settings_.hintCost.at(IndexOf(hint));
  const auto& remote = RemoteConfigManager::Instance();
  if (remote.HintAddSwitch()) {
    if (hint == HINT_BTN_TYPE::HINT_4) cost = QvConfigManager::Instance().PaperPlanePrice();
    if (hint == HINT_BTN_TYPE::HINT_3) cost = remote.FirWorkPrice();
  }
  return withCostRatio ? WzAttachedPropManager::Instance().GetFinalHintCost(cost) : cost;
}

std::pair<int, int> GameSettingManager::HintPurchase(HINT_BTN_TYPE hint) const {
  return settings_.hintPurchase.at(IndexOf(hint));
}

int GameSettingManager::HintOpenLevel(HINT_BTN_TYPE hint) const { return settings_.hintOpen.at(IndexOf(hint)); }

float GameSettingManager::GetAbilityTestHandleWeight(std::string_view handle) const {
  const auto weight = settings_.abilityTestHandleWeight.find(std::string(handle));
  return weight == settings_.abilityTestHandleWeight.end() ? 0 : weight->second;
}

std::vector<std::string> GameSettingManager::GetAllLanguageCodeList() const {
  return Required<std::vector<std::string>>("multiLanguage.langSequence");
}

std::vector<std::string> GameSettingManager::GetGDPRCountryCodeList() const {
  return Required<std::vector<std::string>>("multiLanguageGDPR.codeSequence");
}

std::vector<std::string> GameSettingManager::GetGDPRLanguageCodeList() const {
  return Required<std::vector<std::string>>("multiLanguageGDPR.langSequence");
}

int GameSettingManager::RewardOpen() const { return Required<int>("ad.reward.reward"); }
int GameSettingManager::RewardWinOpen() const { return Required<int>("ad.reward.rewardWin"); }
int GameSettingManager::BannerPreLoadLevel() const { return Required<int>("ad.banner.preLoadLevel"); }
int GameSettingManager::InterstitialLoadDuration() const { return Required<int>("ad.interstitial.loadDuration"); }

// Tries interval1, interval2 and so on, and takes the first whose intervalLevel is reached, so the
// highest level must have the lowest number. With interval1 from level 50 and interval2 from level
// 20, level 30 gets the time of interval2, and level 10, which reaches neither, that of interval1.
// The names must run without a gap, as they are built from the count.
int GameSettingManager::InterstitialInterval(int level) const {
  const auto intervals = Required<Json>("ad.interstitial.intervals");
  for (std::size_t number = 1; number <= intervals.size(); ++number) {
    const Json& interval = intervals.at(fmt::format("interval{0}", number));
    if (interval.at("intervalLevel").get<int>() <= level) return interval.at("intervalTime").get<int>();
  }
  return intervals.at("interval1").at("intervalTime").get<int>();
}

// Does nothing before the document is loaded, and a later InitGameSettingData replaces what was
// set here.
void GameSettingManager::SetInterstitialConfig(const Json& interstitial) {
  if (config_) (*config_)["ad"]["interstitial"] = interstitial;
}
