#pragma once

#include "ui/panel/UIPanel.h"

class ShopBtnGroup;
class WheelVisual;
enum class WheelDrawType;
namespace engine {
class Label;
}

/// What the two prize wheels' panels share: a state that holds input while anything plays, the back key, the spins
/// left, the free and the ad spin, the finish cover with its countdown to the next day, the reset and the close. Each
/// wheel says how many spins it has and shows its own faces.
class WheelPanel : public UIPanel {
 public:
  enum class State { Busy, Idle, Draw, ShowPrize, ToSpecial, ToNormal, Lightning, RefreshPrize, ToFinish, Finish };

  State GetState() const { return state_; }
  /// Closes while idle; a wheel may first go back to another face instead.
  void OnCloseBtn();
  /// The back key closes it while it is idle, and does nothing during a spin or a presentation.
  void OnInvokeNativeBackTrigger() override {
    if (nativeBack_) OnCloseBtn();
  }
  float GetBottomHeight() const override { return 0; }

 protected:
  void OnRefocus(const PanelData&) override { PlayAnimatorShow(); }

  /// Input waits in every state but idle.
  void SetState(State state);
  /// Idle once more: on to the finish cover when the day's spins are used, else the face on show rests.
  void Idle();
  /// The finish cover comes over the wheel; `automatic` when the panel opens on it.
  void ShowFinishWheel(bool automatic, Action onComplete);
  void RefreshNumText();
  /// Adds to `body` the spins left and the row of the free spin's and the ad spin's buttons, and gives the row. A tap
  /// logs the spin's kind and has `spin` spin the wheel, the ad spin once its rewarded ad has been watched.
  Node& AddSpinButtons(Node& body, std::function<void(WheelDrawType)> spin);
  /// The free spin's button or the ad spin's, while spins are left.
  void RefreshButtons();
  void RefreshFinishTime();
  /// The day's wheel is new: the panel closes, and opens again a moment later.
  void OnReset();

  virtual int SpinsLeft() const = 0;
  virtual bool FreeSpin() const = 0;
  /// The wheel that the finish cover comes over.
  virtual WheelVisual& MainWheel() = 0;
  /// Shows the finish face's parts and hides the others.
  virtual void ShowFinishFace() = 0;
  virtual bool NeedToFinish() const = 0;
  /// The face on show rests: its lights, its buttons.
  virtual void IdleFace() = 0;
  /// Called as the panel turns idle.
  virtual void OnIdle() {}
  /// Handles the close button itself (the paid face goes back to the ordinary one); false lets the panel close.
  virtual bool CloseFace() { return false; }
  /// Opens the panel again after a reset, from an owner that outlives it.
  virtual void Reopen() = 0;

  State state_ = State::Busy;
  bool nativeBack_ = true;
  ShopBtnGroup* shopBtnGroup_ = nullptr;
  Node *finishWheelVisual_ = nullptr, *numTextObj_ = nullptr, *drawBtn_ = nullptr, *adDrawBtn_ = nullptr;
  engine::Label *numText_ = nullptr, *timeText_ = nullptr;
};
