#pragma once

// The piggy bank: its ids in the lists that the features share.

namespace PopIdDef {
inline constexpr int PiggybankGuide = 13050;
inline constexpr int PiggyBankOld = 55010;
inline constexpr int GuideCoinGrid = 11010;
}  // namespace PopIdDef

/// Its events on the bus.
enum class CoinBankEventKeys {
  EventAfterBuyCoinBank = 41,  // int
  EventAfterFreeTakeCoin = 42,
};
