#pragma once

// The seven-day login: its ids in the lists that the features share.

namespace PopIdDef {
inline constexpr int Ac7DaysLoginPop = 21001;
}  // namespace PopIdDef

/// Its events on the bus.
enum class LoginEventKeys {
  Event7DayLoginDaysChange = 60,
};
