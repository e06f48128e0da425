#pragma once

#include "core/Prelude.h"
#include "engine/Math.h"

struct DataLevelgroup;

/// What the place of the level being played lends to its screen.
namespace LevelLook {

/// Null for a level beyond the journey.
const DataLevelgroup* CurrentGroup();
/// The colour of its tiles, line and highlights. A missing group or colour is logged and gives a plain blue.
Color GroupColor();
bool HasLightWheel();

}  // namespace LevelLook
