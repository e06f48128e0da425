#pragma once

#include <utility>
#include <vector>

#include "ui/kit/Buttons.h"

class CoinsNumAdd;

/// Base of every coin and diamond counter: shows a count, celebrates what flies into it and invites to the shop.
class ShopBtnBase : public kit::Counter {
 public:
  enum class BtnType { Coins = 0, Diamond = 1 };
  /// The pill is see-through on a picture, and solid on a pop-up, where it may lie over other counters.
  enum class Background { ShopBtnCommonBg, ShopBtnPopBg };
  struct Setup {
    bool clickable = false;
    Background background = Background::ShopBtnCommonBg;
  };

  /// The icons of the counters that were enabled last, for rewards to fly to.
  static inline Weak<Node> coinAnimTransform, diamondAnimTransform;
  /// The counters of a screen's own bar, not a pop-up's, that were enabled last: a pop-up's stand over them.
  static inline Weak<ShopBtnBase> barCoins, barDiamonds;

  explicit ShopBtnBase(std::string picture);

  /// Until then it takes no taps.
  void Init(Setup setup);
  void AdjustLayout(bool showAdd);
  /// In the style of a pop-up's counters.
  bool OnPopUp() const { return onPopUp_; }

  Node& IconTrans() const { return GetIcon(); }
  Node& TextTrans() const { return GetLabel(); }
  /// The name and the picture of the icons that fly into it.
  virtual std::string GetFlyPrefabName() const { return {}; }
  const std::string& FlyPicture() const { return picture_; }

  /// What the counter should say, going by the bag, less what is held back for a flight still to come.
  virtual std::string GetShowText() const { return {}; }
  /// The one rule of what a counter of the item shows: the bag's count, less what waits to be shown (a grant whose
  /// pop-up has not yet been claimed, `NewActivityManager::WaitingToBeShown`) and, in a screen's own bar, less what
  /// is held back for a flight still to come. So no counter shows coins before the player has seen them arrive.
  static int CountShown(int itemId, bool onPopUp);
  /// A reward that is in the bag already and is still to fly into the screen's own counters: they leave it out until
  /// it is let go, and show it then. Pop-ups' counters count for themselves.
  static void HoldBack(int itemId, int count);
  static void LetGo(int itemId, int count);
  static int HeldBack(int itemId);
  /// Has every counter look again, as after a change of what waits to be shown.
  static void RecountAll();
  void RefreshNum() { SetCountText(GetShowText()); }
  /// Shows a count of the bag's other than its own (as the bag less what a screen is still to fly in) until the next
  /// refresh; what waits to be shown is left out of it too.
  void ForceSetText(int count);
  /// In full up to 9999; then three digits and a unit, as in "12.3K".
  static std::string UnitConversion(int count);

  /// Counts up from the number shown.
  void PlayCountAddAni(Seconds duration, int added);
  /// Swells, and drops a "+n".
  void OnAddComplete(int added);

  static bool IsShopLimitedItems();

 protected:
  void OnEnable() override;
  void Update() override;
  virtual void OnBtnClick();
  void OnCountChange() { RefreshNum(); }
  /// The item that it counts; 0 for none.
  virtual int CountedItem() const { return 0; }
  static void ESClickDiamondBtn();

 private:
  void SetCountText(std::string text);
  void RefreshLimitedMark();
  void ShowAddCount(int added);

  std::string picture_;
  Node* limitedMark_;
  /// When the timed offer that the mark stands for runs out, in the clock's seconds.
  int64_t markEnd_ = 0;
  CoinsNumAdd* fxAddCount_ = nullptr;
  Tween countUp_, swell_, addCountDrop_;
  bool canClick_ = false, onPopUp_ = false;
};

/// The coins and diamonds of a reward that a screen shows after it was granted: the screens' own counters leave them
/// out from `Hold` until they land (`Land`) or the screen goes (`LetGoAll`), so that every reward shown counts in the
/// counters when it lands there, whenever it was granted. (A grant that waits for its pop-up is left out by every
/// counter before that, from the list it waits in.)
class HeldRewards {
 public:
  HeldRewards() = default;
  HeldRewards(const HeldRewards&) = delete;
  HeldRewards& operator=(const HeldRewards&) = delete;
  ~HeldRewards() { LetGoAll(); }

  /// Other items are not counted by the counters, and are left alone.
  void Hold(int itemId, int count);
  /// Lets go all that is held of the item.
  void Land(int itemId);
  void LetGoAll();

 private:
  std::vector<std::pair<int, int>> held_;
};

/// Grows a counter's icon or number and lets it settle again.
Tween CounterSwell(Node& part);

/// The player's coins. A tap opens the shop.
class CoinShopBtn : public ShopBtnBase {
 public:
  CoinShopBtn() : ShopBtnBase("Kit/coin") {}

  std::string GetShowText() const override;
  std::string GetFlyPrefabName() const override { return "Coins"; }

 protected:
  void OnEnable() override;
  void OnBtnClick() override;
  int CountedItem() const override;
};

/// The player's diamonds. A tap opens the shop at them.
class DiamondShopBtn : public ShopBtnBase {
 public:
  DiamondShopBtn() : ShopBtnBase("Kit/diamond") {}

  std::string GetShowText() const override;
  std::string GetFlyPrefabName() const override { return "Diamond"; }

 protected:
  void OnEnable() override;
  void OnBtnClick() override;
  int CountedItem() const override;
};
