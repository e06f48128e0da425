/*
 * Adds to the common entry what a mode with its own manager needs: a running level clock and an
 * up-to-date list of entered levels.
 */
#include "puzzle/play/GamePlayModeBase.h"

#include <algorithm>

#include "profile/language/MultiLanguageManager.h"
#include "puzzle/assist/PositiveFeedbackMgr.h"
#include "services/analytics/events/GameDataStatistics.h"

namespace {

const std::string& Language() { return MultiLanguageManager::Instance().GetCurLanguageType(); }

}  // namespace

void GamePlayModeBase::OnLevelEnter(GamePlayType type, MLevelBase level, std::unique_ptr<IGameView> view) {
  // This comes first because PlayedLevel reads the data it makes. The level also joins the entered
  // list only afterwards, so item placement during this call can still recognise a first entry.
  GamePlayBase::OnLevelEnter(type, std::move(level), std::move(view));
  const int entered = PlayedLevel();
  std::vector<int> levels = EnteredLevels();
  Word::GameDataStatistics::Instance().EnterGame(entered, Language(), ModeType());
  if (std::ranges::find(levels, entered) == levels.end()) {
    levels.push_back(entered);
    StoreEnteredLevels(levels);
    OnFirstEnterLevel();
  }
  PositiveFeedbackMgr::Instance().InitData(*GetGameData());
}

void GamePlayModeBase::LevelQuestionMD5Check(const MLevelBase& level) {
  // The new digest is stored after the check, so the same grid is not reported as amended at the
  // next entry.
  StoreQuestionMD5(CheckQuestionMD5(level, StoredQuestionMD5(), AmendEvent()));
}

int GamePlayModeBase::StopLevelClock(int level) const {
  return Word::GameDataStatistics::Instance().CompleteLevel(level, Language(), ModeType());
}

int GamePlayModeBase::PlayedLevel() const { return GetGameData()->GetLevelData().GetLevel(); }
