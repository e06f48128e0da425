/*
 * Carries a story level's words, hints and extra words to and from StoryPuzzleManager, and adds a
 * won level to its completed list.
 */
#include "puzzle/story/GameDataStory.h"

#include "puzzle/story/StoryPuzzleManager.h"

namespace {

StoryPuzzleManager& Story() { return StoryPuzzleManager::Instance(); }

}  // namespace

void GameDataStory::OnLevelComplete() {
  std::vector<int> levels = Story().CompleteLevels();
  // A level is listed once: with 3 and 4 stored, winning 4 again writes nothing. CurLevel must
  // still be the level that was played, or the wrong number would be added.
  if (std::ranges::find(levels, Story().CurLevel()) == levels.end()) {
    levels.push_back(Story().CurLevel());
    Story().SetCompleteLevels(levels);
  }
}

LevelProgress GameDataStory::LoadProgress() const {
  return {.completeWords = Story().LevelCompleteWords(),
          .hintLetters = Story().LevelHintLetters(),
          .extraWords = Story().LevelLevelExtraWords(),
          .recentWords = Story().LevelRecentLevelWordList()};
}

void GameDataStory::SaveCompleteWordsData(const Texts& words) { Story().SetLevelCompleteWords(words); }

void GameDataStory::SaveHintLettersData(const Texts& cells) { Story().SetLevelHintLetters(cells); }

void GameDataStory::SaveExtraWordsData(const Texts& words) { Story().SetLevelLevelExtraWords(words); }

void GameDataStory::SaveRecentWordsData(const Texts& words) { Story().SetLevelRecentLevelWordList(words); }
