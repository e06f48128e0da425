#pragma once

/// The kinds of screen that the backdrop tells apart.
enum class UIScene {
  None,
  HomeNormal,
  HomeDaily,
  PlayGroundNormal,
  PlayGroundDaily,
  PlayGroundColor,
  PlayStory,
  GameWinNormal,
  GameWinDaily,
  GameWinColor,
  LevelGroup,
};
