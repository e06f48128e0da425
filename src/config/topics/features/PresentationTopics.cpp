#include "config/topics/features/PresentationTopics.h"

#include "config/topics/TopicJson.h"
#include "core/Tools.h"
#include "platform/OrderedMap.h"
#include "profile/language/MultiLanguageManager.h"
#include "puzzle/difficulty/UserAbilityManager.h"

std::vector<std::int64_t> PresentationTopics::GetLocalNotifyTimeArr() const {
  const auto toSeconds = [](const Json& json) {
    std::vector<std::int64_t> seconds;
    for (const auto& time : ConvertJson<std::vector<std::string>>(json)) {
      seconds.push_back(Tools::ConvertDayStrToSeconds(time));
    }
    return seconds;
  };
  return TopicJson(LocalNotifyTime)["times"].Read(toSeconds).value_or(std::vector<std::int64_t>{});
}

bool PresentationTopics::VibrationModuleOpen(VibrationModule module) const {
  switch (module) {
    case VibrationModule::GetCoin:
    case VibrationModule::TouchLetter:
      return VibrationLevel() >= 1;
    case VibrationModule::SpeltCombo:
    case VibrationModule::SpeltWrong:
    case VibrationModule::FireworkUse:
      return VibrationLevel() >= 2;
    case VibrationModule::ClickButton:
      return VibrationLevel() >= 3;
  }
  return false;
}

std::optional<std::string> PresentationTopics::GetTestLanguageIndex(int level) const {
  const int model = GetTestLanguageModel();
  if (model == LanguageQuestionTestMode::AbilityTest) return GetTestAbilityLanguageIndex(level);
  if (model == LanguageQuestionTestMode::Random) return GetTestRandomLanguageIndex();
  return std::nullopt;
}

std::optional<std::string> PresentationTopics::GetTestAbilityLanguageIndex(int level) const {
  if (UserAbilityManager::Instance().IsLevelInAbilityTestRange(level)) return std::nullopt;
  const TopicJson document(LevelAbilityRange);
  if (!document)
    Logging::Error("Levels are to be chosen by ability, but \"{}\" is missing", LevelAbilityRange.ValueKey());

  const std::string& language = MultiLanguageManager::Instance().GetCurLanguageType();
  const float ability = UserAbilityManager::Instance().AverageAbility();
  const auto firstMatch = [&](const Json& json) -> std::optional<std::string> {
    for (const auto& [index, range] : ConvertJson<OrderedMap<std::string, std::vector<float>>>(json)) {
      if (range.at(0) <= ability && ability <= range.at(1)) return index;
    }
    return std::nullopt;
  };
  return document["level_ability_range"][language].Read(firstMatch).value_or(std::nullopt);
}
