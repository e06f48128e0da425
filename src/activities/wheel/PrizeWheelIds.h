#pragma once

// The prize wheels: its ids in the lists that the features share.

namespace PopIdDef {
inline constexpr int PrizeWheelUI = 51001;
}  // namespace PopIdDef
