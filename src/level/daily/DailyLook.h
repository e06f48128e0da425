#pragma once

#include "core/Prelude.h"
#include "engine/Math.h"

/// What the season of the daily puzzle lends to its screen.
namespace DailyLook {

/// The colour of the season's tiles, line and highlights; a missing row is logged and gives a plain blue.
Color SeasonColor();

}  // namespace DailyLook
