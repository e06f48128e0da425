/*
 * Carries a payer tier into the shop and the purchase bonus through the rows that "user_identity"
 * names. A change of tier only marks a controller; TryTriggerUserIdentityChanged later runs Apply
 * with the tier it is given. The shop keeps its list for later filtering, while GetInfoIds looks
 * the bonus ids up afresh at each call.
 */
#include "economy/tiers/UserIdentityControllers.h"

#include <algorithm>
#include <utility>

#include "config/tables/ShopTables.h"
#include "core/EventCenter.h"
#include "core/Logging.h"

namespace {

/// The controller row that a column of "user_identity" names. Null, and logged, when either row is missing.
template <class Row>
const Row* ControllerRow(int configId, int DataUser_Identity::*column) {
  const DataUser_Identity* identity = DataUser_Identity::Get(configId);
  const Row* row = identity ? Row::Get(identity->*column) : nullptr;
  if (!row) Logging::Error("payer tier {} has no row in {}", configId, Row::kConfigName);
  return row;
}

}  // namespace

void AUserIdentityController::TryTriggerUserIdentityChanged(int tier) {
  // The flag is cleared before Apply, so a change marked while Apply sends its event is kept for
  // the next moment.
  if (std::exchange(isDirty_, false)) Apply(tier);
}

void ShopUserIdentityController::FilterNeedShowProductIds(std::vector<std::string>& productIds) const {
  for (const std::string& forbidden : needForbidProductIds_) std::erase(productIds, forbidden);
}

void ShopUserIdentityController::Apply(int tier) {
  const auto* row = ControllerRow<DataShop_Identity_Controller>(UserIdentity::GetIdentityConfigId(tier),
                                                                &DataUser_Identity::shop_config);
  // Without a row the previous list stays in force and no event is sent.
  if (!row) return;
  // Replaced before the event goes out, so a listener that filters at once gets the new list.
  needForbidProductIds_ = row->forbid_product_ids;
  EventCenter::Send(UserIdentityEventKeys::UserIdentityShopControllerTrigger);
}

std::vector<int> PayRewardUserIdentityController::GetInfoIds(int configId) {
  const auto* row = ControllerRow<DataPay_Reward_Identity_Controller>(configId, &DataUser_Identity::pay_reward_config);
  return row ? row->pay_reward_info_ids : std::vector<int>();
}

void PayRewardUserIdentityController::Apply(int tier) {
  EventCenter::Send(UserIdentityEventKeys::UserIdentityPayRewardControllerTrigger, tier);
}
