/*
 * Saves each milestone's state by name under its id, so id "7" uses "item_state_7".
 */
#include "economy/payreward/DPayReward.h"

namespace {

std::string StateKey(const std::string& id) { return "item_state_" + id; }

}  // namespace

PayRewardState DPayReward::GetItemState(const std::string& id) const {
  const auto text = Read<std::string>(StateKey(id));
  for (const auto& [state, name] : NamesOf(PayRewardState{})) {
    // Both "Claim" and "2" read as `Claim`; missing or unknown text falls through to `Lock`.
    if (text == name || text == std::to_string(static_cast<int>(state))) return state;
  }
  return PayRewardState::Lock;
}

void DPayReward::SetItemState(const std::string& id, PayRewardState state) {
  Write<std::string>(StateKey(id), std::string(NameOf(state)));
}
