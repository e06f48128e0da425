#pragma once

#include "config/HintBtnType.h"
#include "config/tables/Hint.h"
#include "ui/panel/TiledBgUI.h"

namespace engine {
class Label;
}
namespace kit {
class TextButton;
}

/// The part of the pop-up that sells a few of a hint for coins.
class PurchaseHintInner : public Node {
 public:
  explicit PurchaseHintInner(UIPanel& parentPanel) : parentPanel_(parentPanel) {}

  /// Also gives the pop-up its title.
  void Refresh(HINT_BTN_TYPE type);
  void OnCloseBtnClicked();

 protected:
  void Build() override;

 private:
  void OnBuyBtnClicked();
  void OnPurchaseSuccess(HINT_BTN_TYPE type, const Hint& bought);
  /// `onHidden` runs when the pop-up has gone.
  void HidePurchasePanel(Action onHidden = {});

  UIPanel& parentPanel_;
  HINT_BTN_TYPE hintBtnType_ = HINT_BTN_TYPE::NONE;
  Label *description_ = nullptr, *count_ = nullptr;
  kit::TextButton* buyBtn_ = nullptr;
};

/// Offers a hint for coins and, under that, one of the store's hint packs. Open it with a `HINT_BTN_TYPE`.
class PurchaseHintPop : public TiledBgUI {
 protected:
  void Build() override;
  void OnOpen(const PanelData& data) override;
  void OnClose(const PanelData&) override { shopCellCon_->DestroyChildren(); }

 private:
  /// False when there is no pack to show.
  bool TryShowShopCell(HINT_BTN_TYPE type);

  PurchaseHintInner* purchaseHintInner_ = nullptr;
  Node* shopCellCon_ = nullptr;
};

/// On the pop-up's shop cell: reports a tap on its buy button as a click in the pop-up.
class PurchaseHintPopAppendClick : public Component {
 public:
  explicit PurchaseHintPopAppendClick(HINT_BTN_TYPE type) : hintBtnType_(type) {}

  void OnShopBuyClicked() const;

 private:
  HINT_BTN_TYPE hintBtnType_;
};
