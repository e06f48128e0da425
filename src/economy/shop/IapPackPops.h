#pragma once

#include "ui/panel/TiledBgUI.h"

class MShopItem;
class PackOfferView;

/// Base of the pop-ups that offer one pack.
class IapPackPop : public TiledBgUI {
 public:
  void OnInvokeNativeBackTrigger() override { OnCloseClick(); }

 protected:
  void Build() override;
  /// `showTag` chooses among the looks of `PackOfferView`.
  void ShowPack(const MShopItem& item, int showTag);
  virtual void OnBuyClick();
  virtual void OnCloseClick() = 0;

  PackOfferView* view_ = nullptr;
  /// Null when there was nothing to offer.
  const MShopItem* item_ = nullptr;
};

/// Offers the limit-time pack, and starts its countdown.
class IapNovicePackPop : public IapPackPop {
 protected:
  void OnOpen(const PanelData&) override;
  void OnClose(const PanelData&) override;
  void OnBuyClick() override;
  void OnCloseClick() override;
};

/// Offers the retain pack, once, to a player who has not paid yet.
class IapRetainPackUI : public IapPackPop {
 protected:
  void OnOpen(const PanelData&) override;
  void OnCloseClick() override;
};
