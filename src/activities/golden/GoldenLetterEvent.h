#pragma once

/// Sent by the golden letters of a level.
enum class GoldenLetterEvent {
  OnSpeltGoldenLetters = 0,  ///< carries how many golden letters a word spelt (int)
};
