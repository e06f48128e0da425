#pragma once

#include <optional>
#include <variant>
#include <vector>

#include "config/tables/Hint.h"

/// A reward that the gift pop-up shows by itself.
struct GiftSingleRewardItem {
  ::Hint Hint;
};

/// Rewards that the gift pop-up shows as one pack.
struct GiftPackedRewardItem {
  std::vector<Hint> Hints;

  /// How many of an item the pack holds.
  int GetHintNums(int itemId) const {
    int count = 0;
    for (const Hint& hint : Hints) count += hint.Id == itemId ? hint.Num : 0;
    return count;
  }
};

using IGiftRewardItem = std::variant<GiftSingleRewardItem, GiftPackedRewardItem>;

/// Rewards that are shown but never granted. Their count is their type, negated.
namespace FakerHintType {

inline constexpr int None = 0;
inline constexpr int FootPrintCard = 1;

inline Hint GetFakerHint(int fakerType, int itemId) { return {itemId, -fakerType}; }
inline int GetFakerHintType(const std::optional<Hint>& hint) { return hint && hint->Num < 0 ? -hint->Num : None; }

}  // namespace FakerHintType
