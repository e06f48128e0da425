#pragma once

#include "puzzle/play/GamePlayModeBase.h"

/// The controller of the story levels: plays the level that the story mode chose for the item being fixed, and tells
/// the story when it is won.
class GamePlayStory : public GamePlayModeBase {
 public:
  std::optional<MLevelBase> GetLevelData() const override;
  void OnLevelEnter(GamePlayType type, MLevelBase level, std::unique_ptr<IGameView> view) override;

 private:
  std::unique_ptr<GameDataBase> InitPlayData() override;
  GamePlayType ModeType() const override { return GamePlayType::Story; }
  std::string StoredQuestionMD5() const override;
  void StoreQuestionMD5(const std::string& digest) override;
  EventKeys AmendEvent() const override { return EventKeys::EventOnStoryLevelAmend; }
  std::vector<int> EnteredLevels() const override;
  void StoreEnteredLevels(const std::vector<int>& levels) override;
  int GetLevelUseTimeWhenLevelCompleted() override;
  void LevelCompleteCallBack() override;
};
