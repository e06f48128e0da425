#pragma once

#include "puzzle/play/GamePlayHelp.h"

// The travel pass: its ids in the lists that the features share.

namespace PopIdDef {
inline constexpr int TravelPassGuideUI = 10090;
}  // namespace PopIdDef

namespace HomeEffectId {
inline constexpr int TravelPass = 9;
}  // namespace HomeEffectId

/// Its events on the bus.
enum class TravelPassEventKeys {
  EventTravelPassScoreChange = 62,
};

/// What a won level brought it, among the win screen's rewards.
namespace GameWinRwardTypes {
inline constexpr GameWinRwardType TravelPassScore{5};
}  // namespace GameWinRwardTypes
