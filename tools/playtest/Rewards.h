#pragma once

#include <string_view>
#include <vector>

#include "config/tables/Hint.h"

namespace playtest {

/// Opens one of the panels that present rewards, as a feature would. False for any other panel.
bool PresentRewards(std::string_view panel, const std::vector<Hint>& rewards);

}  // namespace playtest
