/*
 * Collects pointers to the hooks inside the features themselves, in the order ActivityFeature::All
 * gives.
 */
#include "activities/core/LevelScreenHooks.h"

#include "activities/core/ActivityFeature.h"

std::vector<const LevelScreenHooks*> LevelScreenHooks::All() {
  std::vector<const LevelScreenHooks*> all;
  for (const ActivityFeature* feature : ActivityFeature::All()) all.push_back(&feature->LevelScreen);
  return all;
}
