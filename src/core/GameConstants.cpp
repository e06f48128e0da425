/*
 * Names are put together on each call, so they follow a change of language: while the language
 * type is "en", the main bank is "crossdata_en".
 */
#include "core/GameConstants.h"

#include "config/ConfigTranslate.h"
#include "profile/language/MultiLanguageManager.h"

namespace {

std::string Language() { return MultiLanguageManager::Instance().GetCurLanguageType(); }

}  // namespace

std::string GameTipConstant::AllLevelComplete() { return Tr("all_level_end"); }

std::string GameLevelData::MainPlayQuestionCfg() { return "crossdata_" + Language(); }

std::string GameLevelData::DailyPuzzleV2QuestionCfg() { return "dailycrossdata_" + Language(); }

std::string GameLevelData::StoryPuzzleQuestionCfg() { return "storycrossdata_" + Language(); }
