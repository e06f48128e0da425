#pragma once

#include <stdexcept>
#include <string>

#include "save/DPlayData.h"

/// Makes `level` the one to play next. The tables must be loaded.
inline void SetTopLevel(int level) {
  if (!DPlayData::Instance().MoveToLevel(level))
    throw std::invalid_argument("no level group holds " + std::to_string(level));
}
