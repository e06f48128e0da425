#pragma once

#include <memory>
#include <typeindex>

#include "puzzle/assist/MPlayDataHints.h"
#include "puzzle/play/IGameView.h"

class LetterContainerBase;
class UIGridContainerBase;

/// Leads the rules of one level to its mode's screen, and to the wheel and the grid on it.
class GameViewBase : public IGameView, public Owner {
 public:
  /// The factory for `GameManager::SetViewFactory`.
  static std::unique_ptr<IGameView> Create(GamePlayType type);
  /// `screen` is the mode's panel class.
  explicit GameViewBase(std::type_index screen) : screen_(screen) {}

  void OnEnterMainPlayGround() override;
  void InitUI(IUIContainer& speltContainer, IUIContainer& gridContainer, OwnerRef owner,
              Action onUIInitComplete) override;
  void PlayGameCompleteAni() override;
  bool HasMovingLetter() const override;

  UILetterGridBase* GetUILetterGrid(int letterId) override;
  std::vector<UILetterGridBase*> GetUILetterGrids(const LetterList& cells) override;
  std::vector<UILetterGridBase*> GetAllUILetterGrids() override;
  GridItemLayer* GetGridItemLayer() override;
  BasePlayGround* GetPlayGround() override;
  MPlayDataHints& GetHintHelp() override { return hintHelp_; }

  void TryShowGridRewardAd(SpeltCheckResult result, const std::string& word) override;
  void HideGridRewardAd(int letterId) override;

 private:
  void OnEnterComplete();

  std::type_index screen_;
  /// Null until `InitUI`.
  Weak<LetterContainerBase> wheel_;
  Weak<UIGridContainerBase> grid_;
  Signal<> onUIInitComplete_;
  MPlayDataHints hintHelp_;
};
