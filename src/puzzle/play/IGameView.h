#pragma once

#include "core/Prelude.h"
#include "puzzle/model/GamePlayType.h"
#include "puzzle/model/LetterDataBase.h"

class BasePlayGround;
class GridItemLayer;
class IUIContainer;
class MPlayDataHints;
class UILetterGridBase;

/// The level screen, as the rules and other features reach it. One is made for every level entry, by the factory given
/// to `GameManager::SetViewFactory`.
class IGameView {
 public:
  virtual ~IGameView() = default;

  /// Opens the mode's screen.
  virtual void OnEnterMainPlayGround() = 0;
  /// Sets up the wheel and the grid, and calls back when both are ready.
  virtual void InitUI(IUIContainer& speltContainer, IUIContainer& gridContainer, OwnerRef owner,
                      std::function<void()> onUIInitComplete) = 0;
  /// Celebrates, and then sends `EventShowGameWinUI`.
  virtual void PlayGameCompleteAni() = 0;
  /// Whether letters are still flying to the grid.
  virtual bool HasMovingLetter() const = 0;

  /// The view of a cell; null when it has none.
  virtual UILetterGridBase* GetUILetterGrid(int letterId) = 0;
  virtual std::vector<UILetterGridBase*> GetUILetterGrids(const LetterList& cells) = 0;
  virtual std::vector<UILetterGridBase*> GetAllUILetterGrids() = 0;
  virtual GridItemLayer* GetGridItemLayer() = 0;
  virtual BasePlayGround* GetPlayGround() = 0;
  virtual MPlayDataHints& GetHintHelp() = 0;

  /// Lets the grid offer a cell for an ad after this word.
  virtual void TryShowGridRewardAd(SpeltCheckResult result, const std::string& word) = 0;
  /// Takes that offer's mark off a cell, without animation.
  virtual void HideGridRewardAd(int letterId) = 0;
};
