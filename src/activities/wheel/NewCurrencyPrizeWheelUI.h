#pragma once

#include "activities/wheel/WheelPanel.h"
#include "activities/wheel/WheelRecords.h"

class ShopBtnGroup;
class WheelVisual;
struct NewCurrencyGridItem;
namespace engine {
class Label;
}

/// The new-currency economy's wheel: a free spin, then one for a rewarded ad, and a countdown to the next day once
/// both are used.
class NewCurrencyPrizeWheelUI : public WheelPanel {
 protected:
  void Build() override;
  void OnOpen(const PanelData& data) override;

 private:
  int SpinsLeft() const override;
  bool FreeSpin() const override;
  WheelVisual& MainWheel() override { return *wheelVisual_; }
  void ShowFinishFace() override;
  bool NeedToFinish() const override;
  void IdleFace() override;
  void Reopen() override;

  void ShowWheelView();
  void ShowWheel();
  void DrawWheel(WheelDrawType type);
  void ShowPrize(const NewCurrencyGridItem& grid);

  WheelVisual* wheelVisual_ = nullptr;
  Node *normalBtns_ = nullptr, *finishBtns_ = nullptr, *glow_ = nullptr;
};
