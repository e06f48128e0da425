#pragma once

#include "ui/kit/Parts.h"

namespace kit {

/// For a dialog's body: one thing on offer, large and in a sunburst. Its image is named "prize". Answers the label for
/// its amount.
Label& Prize(Node& parent, std::string_view picture, float height = 270);

}  // namespace kit
