#pragma once

#include "platform/EnumNames.h"

/// The hint buttons of the level screen: magnifier, compass, rocket and paper plane.
enum class HINT_BTN_TYPE { NONE = -1, HINT_1, HINT_2, HINT_3, HINT_4 };

constexpr auto NamesOf(HINT_BTN_TYPE) {
  using enum HINT_BTN_TYPE;
  return std::to_array<platform::EnumName<HINT_BTN_TYPE>>(
      {{NONE, "NONE"}, {HINT_1, "HINT_1"}, {HINT_2, "HINT_2"}, {HINT_3, "HINT_3"}, {HINT_4, "HINT_4"}});
}
