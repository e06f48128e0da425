#pragma once

#include <map>
#include <memory>

#include "core/Singleton.h"
#include "puzzle/play/GamePlayBase.h"

/// Knows which level is being played, and is everybody's way to its controller, data and view.
///
/// A level runs: `OnGameStart`; the screen's `InitUI`; words through `CurPlayManager`; `OnGameEnd` once
/// `CheckLevelComplete` holds; `OnGameLeave`.
class GameManager : public Singleton<GameManager> {
 public:
  using ViewFactory = std::function<std::unique_ptr<IGameView>(GamePlayType)>;

  /// Says how a level gets its screen. Until then levels are played without one.
  void SetViewFactory(ViewFactory factory) { viewFactory_ = std::move(factory); }

  /// Enters the mode's current level and sends `GameStart`. False, with nothing changed, while another level is started
  /// or when the mode has no level to play.
  bool OnGameStart(GamePlayType type);
  void InitUI(IUIContainer& speltContainer, IUIContainer& gridContainer, OwnerRef owner,
              std::function<void()> onUIInitComplete);
  /// Whether every word is complete.
  bool CheckLevelComplete() const;
  /// Runs the win, once for each entry.
  void OnGameEnd();
  /// Sends `GameLeave`. The level's data stays readable.
  void OnGameLeave();

  bool GameStarted() const { return gameStarted_; }
  /// These describe the level being played, or the last one; before the first they are `None` and null.
  GamePlayType CurGamePlayType() const { return currentGamePlayType_; }
  IGamePlay* CurPlayManager() const;
  IGameData* CurGameData() const;
  IGameView* CurGameView() const;
  /// The number of that level; 0 before the first.
  int CurLevel() const;

 private:
  IGamePlay* TryCreatManager(GamePlayType type);

  std::map<GamePlayType, std::unique_ptr<IGamePlay>> gamePlay_;
  GamePlayType currentGamePlayType_ = GamePlayType::None;
  bool gameStarted_ = false;
  ViewFactory viewFactory_;
};
