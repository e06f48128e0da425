#pragma once

// The daily and the weekend race: its ids in the lists that the features share.

namespace PopIdDef {
inline constexpr int DailyRankStartPopInHome = 30001;
inline constexpr int DailyRankFinishPopInHome = 30002;
inline constexpr int WeekendRankStartPopInHome = 30003;
inline constexpr int WeekendRankFinishPopInHome = 30004;
}  // namespace PopIdDef

namespace HomeEffectId {
inline constexpr int DailyRank = 11;
}  // namespace HomeEffectId

/// Its events on the bus.
enum class RaceEventKeys {
  EventDailyRankChange = 64,
  EventWeekendRankChange = 65,
};
