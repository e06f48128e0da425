#pragma once

#include <filesystem>

#include "engine/draw/Picture.h"

namespace engine {

/// The premultiplied pixels of a PNG or JPEG file, halved `halvings` times (each halving averages 2 x 2 pixels and
/// drops an odd last row or column); one clear pixel when it cannot be decoded. Safe on any thread.
Pixels DecodePicture(const std::filesystem::path& file, int halvings = 0);

}  // namespace engine
