#pragma once

#include "puzzle/play/GamePlayHelp.h"

// The postcards: its ids in the lists that the features share.

namespace HomeEffectId {
inline constexpr int FootPrint = 6;
}  // namespace HomeEffectId

/// Its events on the bus.
enum class FootPrintEventKeys {
  EventRefreshFootPrint = 51,  // bool, or nothing
};

/// What a won level brought it, among the win screen's rewards.
namespace GameWinRwardTypes {
inline constexpr GameWinRwardType FootPrintProgress{4};
}  // namespace GameWinRwardTypes
