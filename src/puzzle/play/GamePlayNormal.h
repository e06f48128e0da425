#pragma once

#include "puzzle/play/GamePlayBase.h"

/// The controller of the normal levels: plays the top level, and tells the rest of the game when it is won.
class GamePlayNormal : public GamePlayBase {
 public:
  std::optional<MLevelBase> GetLevelData() const override;
  void OnLevelEnter(GamePlayType type, MLevelBase level, std::unique_ptr<IGameView> view) override;
  void SpeltKeyWordEnd(WordDataBase& wordItem) override;
  void SpeltExtraWordEnd() override;
  void SpeltWrongWordEnd(const std::string& speltResult) override;

 private:
  std::unique_ptr<GameDataBase> InitPlayData() override;
  void LevelQuestionMD5Check(const MLevelBase& level) override;
  int GetLevelUseTimeWhenLevelCompleted() override;
  void UploadEventOnComplete() override;
  void LevelCompleteCallBack() override;
};
