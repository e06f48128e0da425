#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/tables/Hint.h"
#include "core/Prelude.h"
#include "platform/EnumNames.h"

class MShopItem;
struct DataPay_Reward_Info;

/// What unlocks a milestone: nothing, a total spend, a rewarded ad, or the purchase of one product.
enum class PayRewardType { Free = 1, Recharge = 2, AD = 3, Buy = 4 };

constexpr auto NamesOf(PayRewardType) {
  using enum PayRewardType;
  return std::to_array<EnumName<PayRewardType>>({{Free, "Free"}, {Recharge, "Recharge"}, {AD, "AD"}, {Buy, "Buy"}});
}

/// Out of reach; first in line; ready to collect; collected.
enum class PayRewardState { Lock, Open, Claim, Finish };

constexpr auto NamesOf(PayRewardState) {
  using enum PayRewardState;
  return std::to_array<EnumName<PayRewardState>>(
      {{Lock, "Lock"}, {Open, "Open"}, {Claim, "Claim"}, {Finish, "Finish"}});
}

/// One milestone of the purchase bonus. Its state lives in the save, so two objects of one id agree.
class PayRewardItem : public std::enable_shared_from_this<PayRewardItem> {
 public:
  PayRewardItem(std::string id, const DataPay_Reward_Info& info) : id_(std::move(id)), info_(info) {}

  const std::string& Id() const { return id_; }
  const DataPay_Reward_Info& Info() const { return info_; }
  PayRewardType Type() const;
  PayRewardState State() const;
  /// Saves and announces it.
  void ChangeState(PayRewardState state);
  std::vector<Hint> GetReward() const;

  /// The product of a `Recharge` or `Buy` milestone; null until the store has reported it.
  const MShopItem* ShopItem() const;
  /// The product's price in US dollars, and in the player's currency: 0 for a milestone without a product, and more
  /// than anybody has spent while the store does not know it.
  float GetConfigCost() const;
  float GetLocalizedPrice() const;
  /// The currency's sign.
  std::string GetSymbol() const;

  /// Reports an event about this milestone.
  void LogEvent(std::string_view name) const;

 private:
  bool HasShopId() const;

  std::string id_;
  const DataPay_Reward_Info& info_;
};

using PayRewardItemPtr = std::shared_ptr<PayRewardItem>;
