#pragma once

#include "puzzle/play/GamePlayBase.h"

/// What the controllers of the daily puzzle and of the story share: a mode whose current level, grid digests and list
/// of levels ever entered are kept by a manager of its own. Such a mode counts no words, uploads nothing, and tells the
/// game of a win through its own event alone.
class GamePlayModeBase : public GamePlayBase {
 public:
  /// After the common entry: starts the level's clock and notes a first entry.
  void OnLevelEnter(GamePlayType type, MLevelBase level, std::unique_ptr<IGameView> view) override;

 protected:
  /// The mode, as the level-time statistics know it.
  virtual GamePlayType ModeType() const = 0;
  /// The digest stored for the manager's current level; empty before its first entry.
  virtual std::string StoredQuestionMD5() const = 0;
  virtual void StoreQuestionMD5(const std::string& digest) = 0;
  /// Sent when the stored digest is not the level's, so that the manager drops the level's progress.
  virtual EventKeys AmendEvent() const = 0;
  /// The levels ever entered, each once.
  virtual std::vector<int> EnteredLevels() const = 0;
  virtual void StoreEnteredLevels(const std::vector<int>& levels) = 0;
  /// The level was entered for the first time, and is on the list now.
  virtual void OnFirstEnterLevel() {}

  void LevelQuestionMD5Check(const MLevelBase& level) override;
  /// Stops the level's clock and answers its seconds.
  int StopLevelClock(int level) const;
  /// The number of the level being played.
  int PlayedLevel() const;
};
