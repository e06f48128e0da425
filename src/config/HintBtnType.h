#pragma once

/// The hint buttons of the level screen: magnifier, compass, rocket and paper plane.
enum class HINT_BTN_TYPE { NONE = -1, HINT_1, HINT_2, HINT_3, HINT_4 };
