#pragma once

#include "ui/kit/Entry.h"
#include "ui/panel/UIPanel.h"

class ShopBtnGroup;
namespace engine {
class Image;
class Label;
}  // namespace engine
namespace kit {
class Bar;
class TextButton;
}  // namespace kit

/// The piggy bank: its coins and time left, the purchase of a full bank, a free take for an ad, or more play.
/// Opened with [from the level-complete screen, show the new bank level].
class CoinBankPanel : public UIPanel {
 public:
  float GetBottomHeight() const override { return 0; }

 protected:
  void Build() override;
  void OnOpen(const PanelData& data) override;
  void OnRefocus(const PanelData&) override { PlayAnimatorShow(); }

 private:
  void RefreshAll();
  void RefreshCountdown();
  void RefreshProgress();
  void RefreshButtons();
  void SetPiggyMode(bool shake);
  void OnAdBtn();
  void OnBuyBtn();
  void OnPlayBtn();
  void AfterFreeTake();
  void AfterPurchase(int coins);

  bool isWinPanelShow_ = false, isShake4AdShow_ = false;
  ShopBtnGroup* shopBtnGroup_ = nullptr;
  engine::Label *desLab_ = nullptr, *timeLab_ = nullptr, *progressLab_ = nullptr, *reachedLab_ = nullptr,
                *discountLab_ = nullptr;
  engine::Image *panelIcon_ = nullptr, *nextIcon_ = nullptr, *pig_ = nullptr;
  Node *statePanel_ = nullptr, *maxImg_ = nullptr, *levelUpEffect_ = nullptr, *loading_ = nullptr,
       *discountTag_ = nullptr, *buttons_ = nullptr;
  kit::Bar* progress_ = nullptr;
  kit::TextButton *adBtn_ = nullptr, *buyBtn_ = nullptr, *playBtn_ = nullptr;
};

/// The piggy breaks, and its coins fly into the counter. Opened with [on the way from the level-complete screen].
class CoinBankPurchaseSuccess : public UIPanel {
 public:
  float GetBottomHeight() const override { return 0; }
  /// The back key does not close it, nor does it reach the screens below.
  void OnInvokeNativeBackTrigger() override {}

 protected:
  void Build() override;
  void OnOpen(const PanelData& data) override;

 private:
  void OnClaim();

  bool fromWinPanel_ = false;
  ShopBtnGroup* shopBtnGroup_ = nullptr;
  engine::Image* pig_ = nullptr;
  Node* coins_ = nullptr;
  engine::Label* numText_ = nullptr;
  kit::TextButton* claimBtn_ = nullptr;
};

/// The coin bank's entry on the home page, with the buying time left.
class CoinBankBtn : public kit::Entry {
 public:
  CoinBankBtn();
  void RefreshView();

 protected:
  void OnEnable() override;

 private:
  void RefreshTime();
};
