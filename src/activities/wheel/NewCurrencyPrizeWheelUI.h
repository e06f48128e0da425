#pragma once

#include "activities/wheel/WheelRecords.h"
#include "ui/panel/UIPanel.h"

class ShopBtnGroup;
class WheelVisual;
struct NewCurrencyGridItem;
namespace engine {
class Label;
}

/// The new-currency economy's wheel: a free spin, then one for a rewarded ad, and a countdown to the next day once
/// both are used.
class NewCurrencyPrizeWheelUI : public UIPanel {
 public:
  enum class State { Busy, Idle, Draw, ShowPrize, ToFinish };

  State GetState() const { return state_; }
  void OnCloseBtn();
  /// The back key closes it while it is idle, and does nothing during a spin or a presentation.
  void OnInvokeNativeBackTrigger() override {
    if (nativeBack_) OnCloseBtn();
  }
  float GetBottomHeight() const override { return 0; }

 protected:
  void Build() override;
  void OnOpen(const PanelData& data) override;
  void OnRefocus(const PanelData&) override { PlayAnimatorShow(); }

 private:
  void SetState(State state);
  void ShowWheelView();
  void ShowWheel();
  void ShowFinishWheel(bool automatic, Action onComplete);
  void Idle();
  bool NeedToFinish() const;
  void RefreshNumTextView();
  void RefreshView();
  void RefreshFinishTime();
  void DrawWheel(WheelDrawType type);
  void ShowPrize(const NewCurrencyGridItem& grid);
  void OnReset();

  State state_ = State::Busy;
  bool nativeBack_ = true;
  ShopBtnGroup* shopBtnGroup_ = nullptr;
  WheelVisual* wheelVisual_ = nullptr;
  Node *finishWheelVisual_ = nullptr, *normalBtns_ = nullptr, *finishBtns_ = nullptr, *numTextObj_ = nullptr;
  Node *drawBtn_ = nullptr, *adDrawBtn_ = nullptr, *glow_ = nullptr;
  engine::Label *numText_ = nullptr, *timeText_ = nullptr;
};
