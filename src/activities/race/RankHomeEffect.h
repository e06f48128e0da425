#pragma once

class HomeEffectManager;

namespace RankHomeEffect {
/// Adds the flight of the race value that the last levels won to the daily race's entry.
void Add(HomeEffectManager& effects);
}  // namespace RankHomeEffect
