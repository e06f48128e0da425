/*
 * Decides which bank a level's puzzle is read from. A normal level tries the graded bank if its
 * language has one, otherwise the bank chosen by a remote test, and falls back to the language's
 * main bank when that yields no record. The daily mode has a single bank, and story levels can
 * fall back to the normal one. Choices are written to DPlayData, so a lookup also changes saved
 * state.
 */
#include "puzzle/model/ConfigTopic.h"

#include "config/topics/QvConfigManager.h"
#include "core/Logging.h"
#include "profile/language/MultiLanguageManager.h"
#include "puzzle/difficulty/LevelComplexManager.h"
#include "save/DPlayData.h"

namespace {

constexpr std::string_view kMainBankIndex = "00";

const std::string& Language() { return MultiLanguageManager::Instance().GetCurLanguageType(); }

template <class Record>
std::optional<Record> FromBank(const std::string& bank, int level) {
  const Record* record = Record::Get(bank, level);
  return record ? std::optional(*record) : std::nullopt;
}

std::optional<DataCrossdata> FromDifficultyBank(int level) {
  const std::string bank = GameLevelData::MainPlayQuestionCfg() + "_complex";
  const int grade = LevelComplexManager::Instance().GetLevelComplex();
  auto record = DataCrossdatacomplex::GetCrossData(bank, level, grade);
  // Set on failure too, so a level that falls back to the main bank does not keep an earlier mark.
  // The grade is noted only if a record was found.
  DPlayData::Instance().SetLevelConfigIsDynamicComplex(level, record.has_value());
  if (record) DPlayData::Instance().SetLevelComplex(level, grade);
  Logging::Debug("LevelComplex: 难度题库={0} 难度={1}", bank, grade);
  return record;
}

}  // namespace

std::string GameLevelData::MainPlayQuestionCfg() { return "crossdata_" + Language(); }

std::string GameLevelData::DailyPuzzleV2QuestionCfg() { return "dailycrossdata_" + Language(); }

std::string GameLevelData::StoryPuzzleQuestionCfg() { return "storycrossdata_" + Language(); }

std::optional<DataCrossdata> ConfigTopic::GetLevelDataByLevel(int level) {
  std::optional<DataCrossdata> record;
  // The two sources exclude each other: for a graded language the test is not asked, even if the
  // graded bank lacks the level.
  if (LevelComplexManager::Instance().LanguageLevelComplexOpen(Language())) {
    record = FromDifficultyBank(level);
  } else if (const auto bank = GetQvLanguageQuestion("crossdata", Language(), level)) {
    record = FromBank<DataCrossdata>(*bank, level);
  }
  return record ? record : FromBank<DataCrossdata>(GameLevelData::MainPlayQuestionCfg(), level);
}

std::optional<DataDailycrossdatav2> ConfigTopic::GetDailyLevelDataByLevel(int level) {
  return FromBank<DataDailycrossdatav2>(GameLevelData::DailyPuzzleV2QuestionCfg(), level);
}

std::optional<DataStorycrossdata> ConfigTopic::GetStoryLevelDataByLevel(int level) {
  if (auto record = FromBank<DataStorycrossdata>(GameLevelData::StoryPuzzleQuestionCfg(), level)) return record;
  // Reads the main bank directly, so neither grades nor a language test affect a borrowed level.
  if (const LevelRecord* normal = DataCrossdata::Get(GameLevelData::MainPlayQuestionCfg(), level))
    return DataStorycrossdata{*normal};
  Logging::Error("Story level {} is in no bank of the language {}", level, Language());
  return std::nullopt;
}

std::optional<std::string> ConfigTopic::GetQvLanguageQuestion(const std::string& configPrefix, const std::string& lang,
                                                              int level) {
  auto& play = DPlayData::Instance();
  std::string chosen = play.GetQvLanguageQuestion(lang);
  // A level that has been started keeps its bank, whatever the test says by now.
  if (level != play.GameStartLevel()) {
    // No index from the test becomes an empty string, which is stored as well and so replaces the
    // choice made for an earlier level.
    const std::string index = QvConfigManager::Instance().GetTestLanguageIndex(level).value_or("");
    if (chosen.empty() || chosen != index) play.SetQvLanguageQuestion(lang, index);
    chosen = index;
  }
  // An empty index and "00" both mean the main bank. Otherwise prefix "crossdata", language "fr"
  // and index "02" give "crossdata_fr_02".
  if (chosen.empty() || chosen == kMainBankIndex) return std::nullopt;
  return configPrefix + "_" + lang + "_" + chosen;
}
