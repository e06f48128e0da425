#pragma once

#include "platform/EnumNames.h"

/// The play modes. `None` and `Color` cannot be started.
enum class GamePlayType { None = 0, Normal = 1, DailyV2 = 2, Color = 3, Story = 4 };

constexpr auto NamesOf(GamePlayType) {
  using enum GamePlayType;
  return std::to_array<platform::EnumName<GamePlayType>>(
      {{None, "None"}, {Normal, "Normal"}, {DailyV2, "DailyV2"}, {Color, "Color"}, {Story, "Story"}});
}

/// What a traced string turns out to be.
enum class SpeltCheckResult {
  None = 0,       ///< shorter than the level's shortest answer
  KeyWord = 1,    ///< an answer, whether found before or not
  ExtraWord = 2,  ///< in the word library but not in the grid
  WrongWord = 3,
};

/// A level was entered or left. Both carry the `GamePlayType`.
enum class GameEventKeys { GameStart = 0, GameLeave = 1 };
