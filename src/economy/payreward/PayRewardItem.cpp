/*
 * Interprets one row of the bonus table and ties it to the saved state and the store's product.
 * The object keeps no state of its own: `State` reads the save each time, and `ChangeState` writes
 * there before it tells the listeners.
 */
#include "economy/payreward/PayRewardItem.h"

#include "config/tables/ShopTables.h"
#include "core/EventCenter.h"
#include "core/PriceTool.h"
#include "economy/payreward/DPayReward.h"
#include "economy/payreward/PayRewardEvent.h"
#include "economy/shop/ShopDataManager.h"
#include "platform/Text.h"
#include "services/analytics/Logger.h"

namespace {

// Stands for an unknown price. A 0 would look like a sum already paid.
constexpr float kOutOfReach = std::numeric_limits<float>::max();

}  // namespace

PayRewardType PayRewardItem::Type() const {
  const auto type = static_cast<PayRewardType>(info_.condition_type);
  // A number in the table that names no type is treated as `Free`.
  return NameOf(type).empty() ? PayRewardType::Free : type;
}

PayRewardState PayRewardItem::State() const { return DPayReward::Instance().GetItemState(id_); }

void PayRewardItem::ChangeState(PayRewardState state) {
  // Saved first, because listeners read `State` again. `shared_from_this` requires that a
  // `shared_ptr` owns the item.
  DPayReward::Instance().SetItemState(id_, state);
  if (state == PayRewardState::Claim) LogEvent("purchase_bonus_unlock");
  EventCenter::Send(PayRewardEvent::OnStateChange, shared_from_this());
}

std::vector<Hint> PayRewardItem::GetReward() const {
  std::vector<Hint> rewards;
  for (const auto& entry : Text::Split(info_.reward, ';')) {
    // "1,5;2,3" gives two rewards; a piece without a comma is skipped, so an empty text gives
    // none.
    if (entry.find(',') != std::string::npos) rewards.push_back(Hint::Parse(entry, ','));
  }
  return rewards;
}

bool PayRewardItem::HasShopId() const {
  return (Type() == PayRewardType::Recharge || Type() == PayRewardType::Buy) && !info_.shop_id.empty();
}

const MShopItem* PayRewardItem::ShopItem() const {
  return HasShopId() ? ShopDataManager::Instance().GetMShopItemByProductId(info_.shop_id, true) : nullptr;
}

float PayRewardItem::GetConfigCost() const {
  if (!HasShopId()) return 0;
  const MShopItem* product = ShopItem();
  return product ? product->GetConfShopItem().cost : kOutOfReach;
}

float PayRewardItem::GetLocalizedPrice() const {
  if (!HasShopId()) return 0;
  const MShopItem* product = ShopItem();
  return product ? product->LocalizedPrice() : kOutOfReach;
}

std::string PayRewardItem::GetSymbol() const {
  const MShopItem* product = ShopItem();
  if (!product) return {};
  // "12,99 €" loses its number, then the blank, and leaves "€".
  const std::string rest = PriceTool::ReplaceValue(product->LocalizedPriceString(), "");
  // The blank between the number and the sign, often a no-break one, goes with the number.
  return std::string(Text::Trim(Text::Replace(rest, "\u00a0", " ")));
}

void PayRewardItem::LogEvent(std::string_view name) const {
  Analysis::Logger::Log(
      name, {{"purchase_bonus_level", id_}, {"rank", DPayReward::Instance().Identity()}, {"type", NameOf(Type())}});
}
