#pragma once

#include "activities/core/LevelScreenHooks.h"

class WeekendCollectBtnScript;

/// The weekend collection's button beside the wheel of normal levels, where the weekend items fly to; it shows while
/// the collection wants it.
namespace WeekendLevelScreen {

LevelScreenHooks Hooks();
/// Null without a screen.
WeekendCollectBtnScript* Button(MainPlayGround* screen);

}  // namespace WeekendLevelScreen
