/*
 * Gathers pointers to the hooks that each registered feature holds and combines their answers. The
 * number lookups add up what every feature gives, while the card lookup stops at the first match.
 */
#include "activities/core/OutsideHooks.h"

#include "activities/core/ActivityFeature.h"

std::vector<const OutsideHooks*> OutsideHooks::All() {
  std::vector<const OutsideHooks*> all;
  for (const ActivityFeature* feature : ActivityFeature::All()) all.push_back(&feature->Outside);
  return all;
}

int OutsideHooks::CrownsOfLevel(int level) {
  int crowns = 0;
  for (const OutsideHooks* outside : All())
    if (outside->LevelCrowns) crowns += outside->LevelCrowns(level);
  return crowns;
}

int OutsideHooks::ProfileCountOf(std::string_view name) {
  int count = 0;
  for (const OutsideHooks* outside : All())
    for (const ProfileCount& declared : outside->ProfileCounts)
      if (declared.Name == name) count += declared.Value();
  return count;
}

// The pointer leads into the feature's own hooks and is not a copy. With two features on the same
// open function, the first in the order of `All` wins.
const std::function<void()>* OutsideHooks::CollectionOpener(int func) {
  for (const OutsideHooks* outside : All())
    if (outside->OpenCollection && outside->CollectionFunc == func) return &outside->OpenCollection;
  return nullptr;
}
