/*
 * Supplies the daily mode's level, progress store and entry records, all taken from
 * DailyPuzzleManager. EnterLevel there sets the current level before the game starts, and the
 * calls here depend on it.
 */
#include "puzzle/daily/GamePlayDailyV2.h"

#include "config/topics/QvUserPropertyKey.h"
#include "core/EventCenter.h"
#include "profile/language/MultiLanguageManager.h"
#include "puzzle/daily/DailyPuzzleManager.h"
#include "puzzle/daily/GameDataDailyV2.h"
#include "puzzle/model/ConfigTopic.h"

namespace {

DailyPuzzleManager& Manager() { return DailyPuzzleManager::Instance(); }

}  // namespace

std::optional<MLevelBase> GamePlayDailyV2::GetLevelData() const {
  const int level = Manager().CurLevel();
  // Builds the level from the same record that CanPlayLevel tested before the start.
  return MLevelBase::FromRecord(level, ConfigTopic::GetDailyLevelDataByLevel(level));
}

std::unique_ptr<GameDataBase> GamePlayDailyV2::InitPlayData() {
  SetPlayESData(std::make_unique<MPlayEsDataDailyV2>());
  return std::make_unique<GameDataDailyV2>();
}

std::string GamePlayDailyV2::StoredQuestionMD5() const { return Manager().LevelQuestionMD5(); }

void GamePlayDailyV2::StoreQuestionMD5(const std::string& digest) { Manager().SetLevelQuestionMD5(digest); }

std::vector<int> GamePlayDailyV2::EnteredLevels() const { return Manager().AllEnterLevel(); }

void GamePlayDailyV2::StoreEnteredLevels(const std::vector<int>& levels) { Manager().SetAllEnterLevel(levels); }

void GamePlayDailyV2::OnFirstEnterLevel() { Manager().EsFirstEnterLevel(); }

int GamePlayDailyV2::GetLevelUseTimeWhenLevelCompleted() { return StopLevelClock(PlayedLevel()); }

// The first event reaches DailyPuzzleManager::OnLevelComplete, which counts the win only while the
// play type is still DailyV2. The mode must not change before this call, or the month's total
// would miss the day.
void GamePlayDailyV2::LevelCompleteCallBack() {
  EventCenter::Send(EventKeys::EventOnDailyLevelComplete);
  EventCenter::Send(EventKeys::EventTryChangeQvUserProperty, QvUserPropertyKey::LevelLanguage,
                    MultiLanguageManager::Instance().GetCurLanguageType());
}
