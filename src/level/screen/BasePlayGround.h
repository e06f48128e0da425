#pragma once

#include <array>

#include "engine/Timer.h"
#include "ui/fly/CoinFlyLayer.h"
#include "ui/panel/UIPanel.h"

class HintLayer;
class LetterContainerBase;
class MainPlayGroundMenu;
class MoveDisplay;
class SpeltDisplay;
class UIGridContainerBase;

/// The room left around the wheel for other features' buttons: empty nodes that come and go with the wheel.
struct WheelPlaces {
  static constexpr float kSize = 92;

  /// By `HINT_BTN_TYPE`.
  std::array<Node*, 4> hints{};
  Node *extraWords = nullptr, *watchAd = nullptr;
  /// Beside the spelt word, for the entries of activities.
  Node *leftActivity = nullptr, *rightActivity = nullptr;
};

/// What the level screens of all modes share: the layout, and a level's life on screen from its entrance to the
/// hand-over after the win. `GameManager::OnGameStart` opens one; every visit is one entry of a level.
class BasePlayGround : public UIPanel {
 public:
  LetterContainerBase& LetterContainer() const { return *letterContainer_; }
  UIGridContainerBase& GridContainer() const { return *gridContainer_; }
  MainPlayGroundMenu& MenuNode() const { return *menuNode_; }
  SpeltDisplay& GetSpeltDisplay() const { return *speltDisplay_; }
  MoveDisplay& GetMoveDisplay() const { return *moveDisplay_; }
  HintLayer& GetHintLayer() const { return *hintLayer_; }
  const WheelPlaces& Places() const { return places_; }
  /// Where flying icons of that kind land: the coin counter of the bar, in every mode.
  virtual Node& GetTransByIconType(IconItem::IconType type) const;

  bool CanTouchLetter() const { return IsCanClickUI() && !forceNoTouchLetterContainer_; }
  /// Keeps the wheel from being touched while a guide is showing.
  void SetForceNoTouchLetterContainer(bool forbid) { forceNoTouchLetterContainer_ = forbid; }

  /// Ends the level if every word is complete, and says whether it did.
  bool TryCompleteLevel();
  /// After a hint has ended the level: pays for its bonus words, once.
  void LevelComplete();
  bool PuzzleCompleted() const { return puzzleCompleted_; }
  void UpdateHintBtnShow();
  /// Fetches the definitions of the level's answers ahead of the dictionary.
  void InitExtraWordInfo();
  /// No more reports that the player is stuck, until the next valid word.
  void CancelGameStuckTimer() { gameStuckTimer_.Cancel(); }
  /// Clears the screen without closing it. `onHidden` runs when the last cell has gone.
  void HideAnim(Action onHidden = {});

  bool IsBaseUI() const override { return true; }
  float GetBottomHeight() const override { return GetBannerHeight(); }

 protected:
  void Build() override;
  void OnEnable() override;
  void OnDisable() override;
  void DoShowTween(PanelTween) override { OnShowEnd(); }
  void DoHideTween(PanelTween) override { PlayViewAnimatorHide(); }
  void OnAnimUIViewShowEnd() override { SetBIsShown(true); }

  virtual LetterContainerBase& AddWheel(Node& parent) = 0;
  virtual UIGridContainerBase& AddGrid(Node& parent, Node& topNode, Node& bottomNode) = 0;
  /// Hands the wheel and the grid to the level, a moment after the screen became active.
  virtual void StartGame();
  /// Both are ready. Clicks are still blocked, and it is for the mode to resume them.
  virtual void OnUIInitComplete() = 0;
  /// The wheel's entrance has ended.
  virtual void ShowAnimEnd() {}
  /// Leads on from a won level.
  virtual void ShowGameWin() { HideAnim(); }
  virtual bool RestoresMusicOnHide() const { return true; }

  /// Brings in the wheel, the grid and the menu.
  void ShowView();
  /// Tells the level's statistics that the player is walking away from it.
  static void LogLeave();

 private:
  void BuildPlaces(Node& parent);
  void AddClips(Node& wheelHolder, Node& controls);
  void OnAnimShowGridAnim();
  void OnAnimBackGroundChange();
  void RegisterEvents();
  void RestGameStuckTimer();
  void InitHintBtns();
  void OnHint2AnimComplete();
  void ShowGameWinUI();

  /// Plays "main_ui_show" and "main_ui_hide".
  Node* animationPanel_ = nullptr;
  LetterContainerBase* letterContainer_ = nullptr;
  UIGridContainerBase* gridContainer_ = nullptr;
  MainPlayGroundMenu* menuNode_ = nullptr;
  SpeltDisplay* speltDisplay_ = nullptr;
  MoveDisplay* moveDisplay_ = nullptr;
  HintLayer* hintLayer_ = nullptr;
  WheelPlaces places_;

  bool puzzleCompleted_ = false, forceNoTouchLetterContainer_ = false;
  Timer gameStuckTimer_;
};
