#pragma once

// Collect letters: its ids in the lists that the features share.

namespace HomeEffectId {
inline constexpr int CollectLetter = 5;
}  // namespace HomeEffectId

/// Its events on the bus.
enum class CollectLetterEventKeys {
  EventCollectLetterScoreChange = 63,
};
