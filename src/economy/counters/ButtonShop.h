#pragma once

#include "ui/kit/Buttons.h"

/// A coin counter that stands by itself and always shows the count in full.
class ButtonShop : public kit::Counter {
 public:
  using ScaleEnd = Action;

  /// With `isAutoInitCoins` it shows the bag's count whenever it is enabled.
  explicit ButtonShop(bool isAutoInitCoins = true);

  void UpdateCoinNum();
  void InitCoins(int count);
  /// Without its plus sign it does not open the shop.
  void SetAddIconActive(bool active) { ShowPlus(active); }
  bool ShopCanClick() const { return canClick_; }
  void SetShopCanClick(bool canClick) { canClick_ = canClick; }
  void RefreshLimitedMark();

  Node& GetCoinTransform() const { return GetIcon(); }
  Vec2 GetCoinPosition() const { return GetIcon().WorldPosition(); }
  Vec2 GetCoinNumPosition() const { return GetLabel().WorldPosition(); }

  /// Swells and flashes.
  void PlayNumberParticl(OwnerRef owner, ScaleEnd onScaleEnd);
  /// Counts up from the number shown to the bag's.
  void CoinAddAnim(Seconds duration);

 protected:
  void OnEnable() override;

 private:
  void ShopBtnClick();

  Node *flash_, *limitedItems_;
  Tween countUp_;
  bool isAutoInitCoins_, canClick_ = true;
};

/// The player's tickets.
class ButtonTicket : public kit::Counter {
 public:
  ButtonTicket() : Counter("Item/flower") {}

  void UpdateTicketNum();
  Vec2 GetCoinPosition() const { return GetIcon().WorldPosition(); }

 protected:
  void Start() override;
};
