#pragma once

// All that a screen's .cpp file usually needs.

#include "config/ConfigTranslate.h"
#include "engine/Timer.h"
#include "ui/kit/Buttons.h"
#include "ui/kit/Dialog.h"
#include "ui/kit/Motion.h"
#include "ui/kit/Parts.h"
#include "ui/panel/UIManager.h"
