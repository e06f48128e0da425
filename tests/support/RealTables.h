#pragma once

#include <string>
#include <string_view>

/// Loads the shipped settings, tables and texts and the levels of a language, and makes that language current.
/// Throws when the built assets cannot be loaded.
void LoadRealTables(const std::string& language = "en");

/// A player logged in on Monday 2027-01-04 at 10:00 local time, with the shipped English tables and the play record
/// read.
void StartLoggedInPlayer();

/// The bytes of the built main container, and the text of the settings document in it.
std::string ShippedContainer();
std::string ShippedSettings();

/// Adds rows to a table or a level bank, written as in assets/tables: `AddRows("item", R"([{"id": 9, "type": 5}])")`.
/// A bank of normal levels takes only its first call.
void AddRows(const std::string& configName, std::string_view json);
