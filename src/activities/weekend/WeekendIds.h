#pragma once

// The weekend collection: its ids in the lists that the features share.

namespace PopIdDef {
inline constexpr int WeekendActivityOpen = 50060;
inline constexpr int WeekendActivityColse = 50070;
}  // namespace PopIdDef
