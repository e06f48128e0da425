#pragma once

#include <string>
#include <string_view>

namespace GameTipConstant {

/// What a player is told who has finished every level, in the current language.
std::string AllLevelComplete();

}  // namespace GameTipConstant

/// Text ids that several features show.
namespace GameTransIds {

inline constexpr std::string_view ColorNoNetTip = "color_no_net";

}  // namespace GameTransIds

/// The names of the level banks of the current language, by play mode.
namespace GameLevelData {

std::string MainPlayQuestionCfg();
std::string DailyPuzzleV2QuestionCfg();
std::string StoryPuzzleQuestionCfg();

}  // namespace GameLevelData
