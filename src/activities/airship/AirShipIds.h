#pragma once

#include "puzzle/play/GamePlayHelp.h"

// The airship: its ids in the lists that the features share.

namespace PopIdDef {
inline constexpr int GuideAirShip = 11020;
inline constexpr int AirShipPop = 11021;
inline constexpr int AirShipAniPop = 11022;
inline constexpr int AirShipNoticePop = 50080;
inline constexpr int AirShipPreparePop = 50090;
inline constexpr int AirShipReceivePop = 50100;
inline constexpr int AirShipTimePopInHome = 60103;
}  // namespace PopIdDef

namespace HomeEffectId {
inline constexpr int AirShip = 8;
}  // namespace HomeEffectId

/// Its events on the bus.
enum class AirShipEventKeys {
  EventRefreshHomeMainAirShip = 54,  // bool, or nothing
};

/// What a won level brought it, among the win screen's rewards.
namespace GameWinRwardTypes {
inline constexpr GameWinRwardType AirShipProgress{2};
}  // namespace GameWinRwardTypes
