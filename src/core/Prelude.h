#pragma once

// What every file of the game starts from: the platform's and the engine's names without their namespaces.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Clock.h"
#include "platform/Owner.h"
#include "platform/Signal.h"

namespace engine {}

using namespace engine;
using namespace platform;
using namespace std::chrono_literals;
