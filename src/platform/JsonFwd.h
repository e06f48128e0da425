#pragma once

#include <nlohmann/json_fwd.hpp>

namespace platform {

/// A JSON document that keeps its members in order. Include platform/Json.h to use one.
using Json = nlohmann::ordered_json;

}  // namespace platform
