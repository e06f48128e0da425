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

/// Sells a few of a hint for coins and, under them, one of the store's hint packs. Open it with a `HINT_BTN_TYPE`.
class PurchaseHintPop : public TiledBgUI {
 protected:
  void Build() override;
  void OnOpen(const PanelData& data) override;
  void OnClose(const PanelData&) override { shopCellCon_->DestroyChildren(); }

 private:
  void RefreshTexts();
  void RefreshCoinOffer();
  /// False when there is no pack to show.
  bool TryShowShopCell();
  void OnBuyBtnClicked();
  void OnCloseBtnClicked();
  void OnPurchaseSuccess(HINT_BTN_TYPE type, const Hint& bought);

  HINT_BTN_TYPE hintType_ = HINT_BTN_TYPE::NONE;
  Label *description_ = nullptr, *count_ = nullptr;
  kit::TextButton* buyBtn_ = nullptr;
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
