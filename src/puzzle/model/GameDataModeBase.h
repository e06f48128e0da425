#pragma once

#include <algorithm>
#include <vector>

#include "puzzle/model/GameDataBase.h"

/// The data of a level of a mode whose manager keeps its levels (the daily puzzle's, the story's): the manager keeps
/// each level's progress apart, under the number of its current level, and keeps it after the win, which puts the level
/// on its list of those completed, once.
template <class Manager>
class GameDataModeBase : public GameDataBase {
 public:
  void OnLevelComplete() override {
    Manager& manager = Manager::Instance();
    std::vector<int> completed = manager.CompleteLevels();
    if (std::ranges::find(completed, manager.CurLevel()) != completed.end()) return;
    completed.push_back(manager.CurLevel());
    manager.SetCompleteLevels(completed);
  }

 private:
  LevelProgress LoadProgress() const override {
    const Manager& manager = Manager::Instance();
    return {.completeWords = manager.LevelCompleteWords(),
            .hintLetters = manager.LevelHintLetters(),
            .extraWords = manager.LevelLevelExtraWords(),
            .recentWords = manager.LevelRecentLevelWordList()};
  }
  void SaveCompleteWordsData(const Texts& words) override { Manager::Instance().SetLevelCompleteWords(words); }
  void SaveHintLettersData(const Texts& cells) override { Manager::Instance().SetLevelHintLetters(cells); }
  void SaveExtraWordsData(const Texts& words) override { Manager::Instance().SetLevelLevelExtraWords(words); }
  void SaveRecentWordsData(const Texts& words) override { Manager::Instance().SetLevelRecentLevelWordList(words); }
};
