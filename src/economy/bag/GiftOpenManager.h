#pragma once

#include <memory>

#include "config/tables/Hint.h"
#include "economy/bag/ItemInfo.h"
#include "save/ADataPersistance.h"

/// Has a say in what each pool of a gift gives.
class IGiftOpenModifier {
 public:
  virtual ~IGiftOpenModifier() = default;

  virtual bool NeedModify(int giftId, const std::vector<Hint>& rewards) = 0;
  virtual void Modify(std::vector<Hint>& rewards) = 0;
};

/// Opens gift boxes by drawing from the pools of the gift tables. It grants nothing: that is up to the caller.
class GiftOpenManager : public ADataPersistanceSingleton<GiftOpenManager> {
 public:
  GiftOpenManager() : ADataPersistanceSingleton("GiftOpenManager") {}

  /// Registers the game's modifiers. Once, at start-up.
  void Init();

  /// Draws the contents and sends them in `EventGiftOpenResult`, after the gift id. Nothing for an unknown gift.
  std::optional<std::vector<Hint>> OpenGift(int giftId);
  /// The same for an entry of the bag; nothing when its item is no gift.
  std::optional<std::vector<Hint>> OpenGiftItem(const ItemInfo& entry);
  /// How many draws this gift has had, at one for each of its pools in each opening.
  int GetGiftOpenCount(int giftId) const;

  /// Modifiers run in the order added.
  void AddModifier(std::unique_ptr<IGiftOpenModifier> modifier) { giftOpenModifiers_.push_back(std::move(modifier)); }
  /// The first of that type, or null.
  template <class Modifier>
  Modifier* GetModifier() const {
    for (const auto& modifier : giftOpenModifiers_) {
      if (auto* wanted = dynamic_cast<Modifier*>(modifier.get())) return wanted;
    }
    return nullptr;
  }

 private:
  void ApplyModifiers(int giftId, std::vector<Hint>& rewards);

  std::vector<std::unique_ptr<IGiftOpenModifier>> giftOpenModifiers_;
};
