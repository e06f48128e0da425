#pragma once

#include "activities/wheel/WheelPanel.h"
#include "activities/wheel/WheelRecords.h"
#include "ui/panel/UIPanel.h"

class ShopBtnGroup;
class WheelVisual;
class OpenGiftEffect;
namespace engine {
class Label;
}
namespace kit {
class TextButton;
}

/// The daily prize wheel: the ordinary face with its free and ad spins, the paid face reached by its special cell, and
/// the finish face once the day's spins are used. Input waits while anything plays.
class PrizeWheelUI : public WheelPanel {
 protected:
  void Build() override;
  void OnOpen(const PanelData& data) override;

 private:
  enum class Face { Normal, Special, Finish };

  int SpinsLeft() const override;
  bool FreeSpin() const override;
  WheelVisual& MainWheel() override { return *normalWheelVisual_; }
  void ShowFinishFace() override { ShowFace(Face::Finish); }
  bool NeedToFinish() const override;
  void IdleFace() override;
  void OnIdle() override;
  bool CloseFace() override;
  void Reopen() override;

  void ShowFace(Face face);
  void RefreshPrice();
  void BuildFaces();

  void Darw(WheelDrawType type);
  void OnBuyBtn();
  void OnPurchaseSuccess(const std::string& productId);
  void SpinToPrize(bool isNormal);
  void ShowPrize(bool isNormal);
  void PlayLightning();
  void ToSpecial();
  void ToNormal();
  void ShowItemPrize();
  /// The cell shows its prize as it stands now, and says so when it went up; true when it did.
  bool RaiseGrid(int id);
  /// Every cell that went up since it was last shown says so, and the screen says why once.
  void ShowRaises(std::string_view message);

  bool raised_ = false;
  Face face_ = Face::Normal;
  WheelVisual *normalWheelVisual_ = nullptr, *specialWheelVisual_ = nullptr;
  Node *middle_ = nullptr, *effectPanel_ = nullptr, *pointer_ = nullptr;
  Node *normalBtns_ = nullptr, *specialBtns_ = nullptr, *finishBtns_ = nullptr, *probBtn_ = nullptr;
  Node *normalGlow_ = nullptr, *specialGlow_ = nullptr, *upParticle_ = nullptr, *xzParticle_ = nullptr;
  kit::TextButton* buyBtn_ = nullptr;
  Node* loading_ = nullptr;
  OpenGiftEffect* openGiftEffect_ = nullptr;
};

/// The chances of the paid wheel's prizes.
class PrizeWheelProbUI : public UIPanel {
 public:
  float GetBottomHeight() const override { return 0; }

 protected:
  void Build() override;
  void OnOpen(const PanelData& data) override;

 private:
  Node* center_ = nullptr;
};
