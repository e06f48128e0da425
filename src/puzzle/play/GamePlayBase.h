#pragma once

#include <memory>

#include "core/EventKeys.h"
#include "puzzle/model/GameDataBase.h"
#include "puzzle/play/GridItemEventManager.h"
#include "puzzle/play/IGameView.h"
#include "services/analytics/events/MPlayESData.h"

/// The controller of one play mode: enters a level, judges and completes words, and runs the win. It serves every level
/// of its mode. A mode derives from it to say where its levels come from and whom a win is reported to.
class GamePlayBase {
 public:
  virtual ~GamePlayBase() = default;

  // A level's life, driven by GameManager

  /// Reads the level that the mode would enter now; nothing when its bank lacks it.
  virtual std::optional<MLevelBase> GetLevelData() const = 0;
  /// Makes the level's data, restores its progress and opens `view`, which is null when there is no window.
  virtual void OnLevelEnter(GamePlayType type, MLevelBase level, std::unique_ptr<IGameView> view);
  void InitUIComponent(IUIContainer& speltContainer, IUIContainer& gridContainer, OwnerRef owner,
                       std::function<void()> onUIInitComplete);
  /// Whether every word is complete.
  bool CheckLevelComplete() const;
  /// Runs the win, once for each entry.
  void OnLevelComplete();

  // Words

  /// Judges a traced string and changes nothing. One of the three calls below follows.
  SpeltCheckResult CheckSpeltResult(const std::string& resultStr) const;
  /// A new answer was traced: completes the words it fills on the way, then the answer itself.
  virtual void SpeltKeyWordEnd(WordDataBase& wordItem);
  /// An extra word was traced for the first time in this level.
  virtual void SpeltExtraWordEnd() {}
  virtual void SpeltWrongWordEnd(const std::string& /*speltResult*/) {}
  /// Saves and announces a word that is marked complete. `otherTrigger`: a hint or the like did it, not a trace.
  void CompleteWord(const std::string& wordStr, bool otherTrigger);
  /// Announces cells revealed without a trace; true when they complete a word not noted before.
  bool RecordWord(const LetterList& letters);

  IGameData* GetGameData() const { return gamePlayData_.get(); }
  IGameView* GetGameVIew() const { return gameView_.get(); }
  /// The statistics of this visit; null in a mode that keeps none.
  MPlayESDataBase* GetPlayESDataBase() const { return playESData_.get(); }
  /// Whether the win has run for the level entered last.
  bool IsLevelCompleted() const { return isLevelCompleted_; }
  /// Whether this normal level is not the one entered before.
  bool IsFirstEnterLevel() const { return isFirstEnterLevel_; }

 protected:
  /// Prepares the mode for a new entry and makes the level's data.
  virtual std::unique_ptr<GameDataBase> InitPlayData() = 0;
  /// Has the level's saved progress dropped when its grid is no longer the one it was saved for.
  virtual void LevelQuestionMD5Check(const MLevelBase& level) = 0;
  /// The seconds the level took; asked before the mode's progress advances.
  virtual int GetLevelUseTimeWhenLevelCompleted() = 0;
  virtual void UploadEventOnComplete() {}
  /// The last step of a win.
  virtual void LevelCompleteCallBack() = 0;

  /// Sends `amendEvent` when a digest was stored and the level's differs. Returns the level's, for the mode to store.
  static std::string CheckQuestionMD5(const MLevelBase& level, const std::string& stored, EventKeys amendEvent);
  /// For InitPlayData. The statistics of the visit before go, and stop listening.
  void SetPlayESData(std::unique_ptr<MPlayESDataBase> data) { playESData_ = std::move(data); }
  void SetFirstEnterLevel(bool first) { isFirstEnterLevel_ = first; }

 private:
  static WordList GetRelatedWordItems(WordDataBase& wordItem);

  std::unique_ptr<GameDataBase> gamePlayData_;
  std::unique_ptr<IGameView> gameView_;
  std::unique_ptr<MPlayESDataBase> playESData_;
  GridItemEventManager gridItemEventMgr_;
  bool isLevelCompleted_ = false;
  bool isFirstEnterLevel_ = false;
};

/// A controller as those see it who don't care about the mode.
using IGamePlay = GamePlayBase;
