#pragma once

#include "platform/JsonFwd.h"

namespace EventV1 {

class GEvent;

/// Every field of a record under its wire name, for people to read; the lite runtime cannot list them itself.
platform::Json ToJson(const GEvent& event);

}  // namespace EventV1
