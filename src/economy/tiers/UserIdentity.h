#pragma once

/// The payer tiers. A tier is stored and reported as its number.
namespace UserIdentity {

inline constexpr int None = 0;
// Payers, from the most spent to the least.
inline constexpr int R1 = 1, R2 = 2, R3 = 3;
// Everybody else, by the campaign that brought them; after some days without a purchase they are all `Stone`.
inline constexpr int Gold = 4, Organic = 5, Soil = 6, Vo = 7, Stone = 8;

constexpr bool IsAutoDevaluationIdentity(int tier) { return tier > R3; }
/// The tier's row in "user_identity"; 0 for a number that is no tier.
constexpr int GetIdentityConfigId(int tier) { return tier >= R1 && tier <= Stone ? 100 + tier : 0; }

}  // namespace UserIdentity

enum class UserIdentityEventKeys {
  UserIdentityChanged,
  UserIdentityShopControllerTrigger,
  UserIdentityPayRewardControllerTrigger,  // int: the tier
};

/// The moments at which a change of tier may take effect.
enum class UserIdentityControllerTriggerChance { Home_Main };
