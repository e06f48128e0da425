/*
 * Connects the progress of a daily level to the stored values of DailyPuzzleManager, which picks
 * the keys by its current level. CurLevel must therefore be the played level before anything is
 * loaded or saved here.
 */
#include "puzzle/daily/GameDataDailyV2.h"

#include <algorithm>

#include "puzzle/daily/DailyPuzzleManager.h"

namespace {

DailyPuzzleManager& Manager() { return DailyPuzzleManager::Instance(); }

}  // namespace

// Adds the level once: a replayed event or the manager's own win handling may have listed it
// already, and then nothing is written.
void GameDataDailyV2::OnLevelComplete() {
  std::vector<int> completed = Manager().CompleteLevels();
  if (std::ranges::find(completed, Manager().CurLevel()) != completed.end()) return;
  completed.push_back(Manager().CurLevel());
  Manager().SetCompleteLevels(completed);
}

LevelProgress GameDataDailyV2::LoadProgress() const {
  return {.completeWords = Manager().LevelCompleteWords(),
          .hintLetters = Manager().LevelHintLetters(),
          .extraWords = Manager().LevelLevelExtraWords(),
          .recentWords = Manager().LevelRecentLevelWordList()};
}

void GameDataDailyV2::SaveCompleteWordsData(const Texts& words) { Manager().SetLevelCompleteWords(words); }

void GameDataDailyV2::SaveHintLettersData(const Texts& cells) { Manager().SetLevelHintLetters(cells); }

void GameDataDailyV2::SaveExtraWordsData(const Texts& words) { Manager().SetLevelLevelExtraWords(words); }

void GameDataDailyV2::SaveRecentWordsData(const Texts& words) { Manager().SetLevelRecentLevelWordList(words); }
