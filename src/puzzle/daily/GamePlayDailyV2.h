#pragma once

#include "puzzle/play/GamePlayModeBase.h"

/// The controller of the daily puzzle: plays the level of the day that was tapped, and tells of its win.
class GamePlayDailyV2 : public GamePlayModeBase {
 public:
  std::optional<MLevelBase> GetLevelData() const override;

 private:
  std::unique_ptr<GameDataBase> InitPlayData() override;
  GamePlayType ModeType() const override { return GamePlayType::DailyV2; }
  std::string StoredQuestionMD5() const override;
  void StoreQuestionMD5(const std::string& digest) override;
  EventKeys AmendEvent() const override { return EventKeys::EventOnDailyV2LevelAmend; }
  std::vector<int> EnteredLevels() const override;
  void StoreEnteredLevels(const std::vector<int>& levels) override;
  void OnFirstEnterLevel() override;
  int GetLevelUseTimeWhenLevelCompleted() override;
  void LevelCompleteCallBack() override;
};
