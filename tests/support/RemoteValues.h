#pragma once

#include <string_view>

/// Makes the player a fresh install and puts the shipped remote values in force, without starting the SDK. Call it
/// before anything asks for the install's cohort.
void UseShippedRemoteValues();

/// Puts values in force on top of whatever is: `UseRemoteValues(R"({"AdCondition": {"inters_start_level": 2}})")`.
/// A topic goes by its name or its id. An unknown topic or key, or a wrong type, throws.
void UseRemoteValues(std::string_view json);
