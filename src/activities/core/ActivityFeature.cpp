/*
 * Holds the process-wide list of declared features and answers lookups over it. Registration
 * checks a feature and inserts it by name; queries that depend on order sort a fresh list of
 * pointers by the tables' order. Fetched topics reach the features' hooks through a listener added
 * during static initialisation.
 */
#include "activities/core/ActivityFeature.h"

#include <algorithm>
#include <limits>

#include "activities/core/ActivityTypes.h"
#include "config/tables/ActivityTables.h"
#include "config/topics/FetchedTopics.h"
#include "core/Logging.h"

namespace {

// Filled before main by the features' declarations, so it is made on first use.
std::vector<std::unique_ptr<ActivityFeature>>& Features() {
  static std::vector<std::unique_ptr<ActivityFeature>> features;
  return features;
}

// A missing row gives the largest int, so such a feature sorts behind those with smaller orders.
int OrderOf(const ActivityFeature& feature) {
  const auto* row = feature.Type != 0 ? DataActivity_Type_List::Get(feature.Type) : nullptr;
  return row ? row->order : std::numeric_limits<int>::max();
}

// The tables' order: the scheduled features by the `order` of their rows, then those without one, by name.
std::vector<const ActivityFeature*> InTheirOrder() {
  std::vector<const ActivityFeature*> all;
  for (const auto& feature : Features()) all.push_back(feature.get());
  // Stability keeps the name order among equals: A with order 20, B without a row and C with order
  // 10 come out as C, A, B.
  std::ranges::stable_sort(all, {}, [](const ActivityFeature* feature) { return OrderOf(*feature); });
  return all;
}

// The features hear of fetched topics through their TopicFetched hooks.
const bool kTopicsHeard = [] {
  // The features are looked up at each topic, so one registered after this listener still hears
  // it.
  AddTopicFetchedListener(
      [](const QvTopicData& topic) { ActivityFeature::CallEach(&ActivityFeature::TopicFetched, topic); });
  return true;
}();

}  // namespace

bool ActivityFeature::Register(ActivityFeature feature) {
  auto& features = Features();
  const auto same = [&](const auto& known) { return known->Name == feature.Name; };
  if (std::ranges::any_of(features, same)) {
    Logging::Error("The activity feature {0} is declared twice", feature.Name);
    return false;
  }
  if (feature.Type != 0 && !kFeatureTypes.Holds(feature.Type)) {
    Logging::Error(
        "The activity feature {0} takes type {1}, but a feature's type lies in {2}-{3} ({4}-{5} are the "
        "tests' own)",
        feature.Name, feature.Type, kFeatureTypes.first, kFeatureTypes.last, kTestTypes.first, kTestTypes.last);
    return false;
  }
  // Type 0 never clashes, as many features may have no schedule.
  const auto sameType = [&](const auto& known) { return feature.Type != 0 && known->Type == feature.Type; };
  if (const auto clash = std::ranges::find_if(features, sameType); clash != features.end()) {
    Logging::Error("The activity features {0} and {1} both take type {2}", (*clash)->Name, feature.Name, feature.Type);
    return false;
  }
  // Sorting by name on insertion makes the list independent of the order in which static
  // initialisers run.
  const auto place = std::ranges::find_if(features, [&](const auto& known) { return known->Name > feature.Name; });
  // The list may move its elements as it grows, but each feature stays at its heap address, so
  // pointers handed out earlier remain valid.
  features.insert(place, std::make_unique<ActivityFeature>(std::move(feature)));
  return true;
}

std::vector<const ActivityFeature*> ActivityFeature::All() { return InTheirOrder(); }

std::vector<const ActivityFeature*> ActivityFeature::Scheduled() {
  std::vector<const ActivityFeature*> scheduled = InTheirOrder();
  // A feature with a type but no row stays in.
  std::erase_if(scheduled, [](const ActivityFeature* feature) { return feature->Type == 0; });
  return scheduled;
}

const ActivityFeature* ActivityFeature::OfType(int type) {
  // Without this, 0 would match the first unscheduled feature.
  if (type == 0) return nullptr;
  for (const auto& feature : Features())
    if (feature->Type == type) return feature.get();
  return nullptr;
}

// If two features declare the same key, the earlier in the tables' order wins.
const ActivityConditionRule* ActivityFeature::FindCondition(std::string_view key) {
  for (const ActivityFeature* feature : InTheirOrder())
    for (const auto& rule : feature->Conditions)
      if (rule.Key == key) return &rule;
  return nullptr;
}
