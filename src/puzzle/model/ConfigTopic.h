#pragma once

#include <string>

#include "config/tables/LevelTables.h"

/// The names of the level banks of the current language, by play mode.
namespace GameLevelData {

std::string MainPlayQuestionCfg();
std::string DailyPuzzleV2QuestionCfg();
std::string StoryPuzzleQuestionCfg();

}  // namespace GameLevelData

/// Picks the puzzle of a level from the banks of the current language. Main thread only.
class ConfigTopic {
 public:
  /// From the difficulty bank or a test's bank where one applies and has the level, else from the main bank.
  /// Notes on the play record which it was.
  static std::optional<DataCrossdata> GetLevelDataByLevel(int level);
  static std::optional<DataDailycrossdatav2> GetDailyLevelDataByLevel(int level);
  /// A level that the story bank lacks borrows the normal level of the same number.
  static std::optional<DataStorycrossdata> GetStoryLevelDataByLevel(int level);

  /// The name of the alternative bank that a remote test chooses for a level; nothing when the main bank applies.
  static std::optional<std::string> GetQvLanguageQuestion(const std::string& configPrefix, const std::string& lang,
                                                          int level);
};
