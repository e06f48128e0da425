#pragma once

#include "activities/core/LevelScreenHooks.h"

/// The race on the level screen while one runs, the daily first: the player's value in place of the diamond counter,
/// the celebration of each gain beside the spelt word, and the gain again in the combo badge with the next word.
LevelScreenHooks RankLevelScreen();
