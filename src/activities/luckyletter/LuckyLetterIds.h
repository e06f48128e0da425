#pragma once

// The lucky letter: its ids in the lists that the features share.

namespace PopIdDef {
inline constexpr int LuckLetter = 50030;
}  // namespace PopIdDef

/// Its events on the bus.
enum class LuckyLetterEventKeys {
  EventLuckyLetterActive = 37,
};
