#pragma once

#include "puzzle/model/GameDataBase.h"

/// The data of a normal level, whose progress is kept in the play record.
class GameDataNormal : public GameDataBase {
 public:
  /// Raises the top level, grants the win's items, closes a finished level group and drops the level's progress.
  void OnLevelComplete() override;

 private:
  LevelProgress LoadProgress() const override;
  void SaveCompleteWordsData(const Texts& words) override;
  void SaveHintLettersData(const Texts& cells) override;
  void SaveRewardAdLettersData(const Texts& cells) override;
  void SaveExtraWordsData(const Texts& words) override;
  void SaveRecentWordsData(const Texts& words) override;
};
