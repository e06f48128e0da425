#pragma once

#include <array>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "activities/race/RankEnum.h"

/// What both races share: the goal-type texts of the counted kinds, who the player is among the racers, and whether
/// the network lets a race go on.
namespace RankUtil {

/// The stage suffixes that the race screens append to a stage's name.
inline constexpr std::array<std::string_view, 10> TitleExtends = {"I",  "II",  "III",  "IV", "V",
                                                                  "VI", "VII", "VIII", "IX", "X"};

/// "words", "level", "score", "butterfly" or "golden", compared exactly.
std::optional<RankEnum> ParseRankEnum(std::string_view goalType);
/// Empty for a value outside the enumeration.
std::string_view GetRankEnumStr(RankEnum kind);
bool IsSelf(std::string_view roleId);
/// A connection, and a known network time.
bool IsNetworkOk();
/// For a button that needs the network: true when it is there; otherwise opens the no-network pop-up, whose retry
/// runs `retry` once the pop-up has gone, and gives false.
bool CheckNetworkOk(std::function<void()> retry);

/// A new racer id in the 36-character hyphenated form.
std::string NewGuid();
/// The races' random source; tests seed it.
std::mt19937& Random();
/// A uniform integer in [low, high].
int RandomRange(int low, int high);
/// A uniform float in [0, 1].
float RandomUnit();

}  // namespace RankUtil
