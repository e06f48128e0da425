#pragma once

#include "puzzle/model/GameDataBase.h"

/// The data of a story level, whose progress the story mode keeps under the level's number.
class GameDataStory : public GameDataBase {
 public:
  /// Counts the level among the completed ones.
  void OnLevelComplete() override;

 private:
  LevelProgress LoadProgress() const override;
  void SaveCompleteWordsData(const Texts& words) override;
  void SaveHintLettersData(const Texts& cells) override;
  void SaveExtraWordsData(const Texts& words) override;
  void SaveRecentWordsData(const Texts& words) override;
};
