#pragma once

#include "puzzle/play/GamePlayHelp.h"

// The daily goals: its ids in the lists that the features share.

namespace HomeEffectId {
inline constexpr int DailyGoals = 7;
}  // namespace HomeEffectId

/// Its events on the bus.
enum class DailyGoalsEventKeys {
  EventRefreshDailyTopLevel = 52,  // bool, or nothing
  EventDailyTopLevelChange = 61,
};

/// What a won level brought it, among the win screen's rewards.
namespace GameWinRwardTypes {
inline constexpr GameWinRwardType DailyGoalsProgress{3};
}  // namespace GameWinRwardTypes
