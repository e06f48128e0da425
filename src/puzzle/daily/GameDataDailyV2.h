#pragma once

#include "puzzle/model/GameDataBase.h"

/// The data of a daily level, whose progress the daily puzzle keeps for each level apart, and keeps after the win.
class GameDataDailyV2 : public GameDataBase {
 public:
  /// Puts the level on the list of those won.
  void OnLevelComplete() override;

 private:
  LevelProgress LoadProgress() const override;
  void SaveCompleteWordsData(const Texts& words) override;
  void SaveHintLettersData(const Texts& cells) override;
  void SaveExtraWordsData(const Texts& words) override;
  void SaveRecentWordsData(const Texts& words) override;
};
