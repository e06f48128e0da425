#pragma once

#include "economy/shop/MShopItem.h"
#include "ui/kit/Buttons.h"
#include "ui/kit/Parts.h"

/// A slot for one item of a pack: its icon and its count.
class item_normal : public kit::RewardCell {
 public:
  using RewardCell::RewardCell;

  /// An item that the table lacks hides the slot.
  void ShowItem(int itemId, const std::string& count, std::optional<Color> textColor = {});
  void HideItem() { SetActive(false); }
};

/// A row of slots for what a pack holds, which shrinks when they are too many for its width.
class PackContents : public Node {
 public:
  explicit PackContents(float iconSize) : iconSize_(iconSize) {}

  void Show(const std::vector<MShopItem::Content>& contents, std::optional<Color> textColor = {});

 protected:
  void UpdateLayout() override;

 private:
  float iconSize_;
  std::vector<item_normal*> slots_;
  size_t shown_ = 0;
};

/// The starburst that says how good a deal is: a percentage over a word.
class ShopDiscountTip : public Node {
 public:
  enum class Kind { Off, More };

  explicit ShopDiscountTip(Kind kind = Kind::Off, float size = 104, kit::Tone tone = kit::Coral);

  /// `discount` comes without its "%".
  void SetDiscountInfo(const std::string& discount);

 private:
  Label* textDiscount_;
};

/// A price with a line through it.
class OldPrice : public Node {
 public:
  explicit OldPrice(const TextStyle& style);

  /// Hidden for a product that was never dearer.
  void Show(const MShopItem& item);

 private:
  Label* label_;
  Node* stroke_;
};

/// The time left of an offer, on a pill. It goes by the clock, so it is right after any pause.
class OfferCountdown : public Node {
 public:
  explicit OfferCountdown(float height = 48);

  /// Hidden for a product without a time limit. `onExpired` runs a second after it has shown zero.
  void Run(const MShopItem& item, Action onExpired);

 protected:
  void Update() override;

 private:
  Label* label_;
  int64_t endTime_ = 0, shownSeconds_ = -1;
  Action onExpired_;
};

/// A cell's green button, named "buy", whose text is smaller the longer it is.
class ShopCellBtn : public kit::TextButton {
 public:
  explicit ShopCellBtn(Action onClick) : TextButton(kit::Green, "", std::move(onClick), {196, 80}) {}

  void BtnLayout(const kit::Caption& caption);
};
