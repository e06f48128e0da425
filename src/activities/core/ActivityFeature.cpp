#include "activities/core/ActivityFeature.h"

#include <algorithm>
#include <limits>

#include "config/tables/ActivityTables.h"
#include "core/Logging.h"

namespace {

// Filled before main by the features' declarations, so it is made on first use.
std::vector<std::unique_ptr<ActivityFeature>>& Features() {
  static std::vector<std::unique_ptr<ActivityFeature>> features;
  return features;
}

int OrderOf(const ActivityFeature& feature) {
  const auto* row = DataActivity_Type_List::Get(feature.Type);
  return row ? row->order : std::numeric_limits<int>::max();
}

}  // namespace

bool ActivityFeature::Register(ActivityFeature feature) {
  auto& features = Features();
  const auto same = [&](const auto& known) { return known->Name == feature.Name; };
  if (std::ranges::any_of(features, same)) {
    Logging::Error("The activity feature {0} is declared twice", feature.Name);
    return false;
  }
  const auto place = std::ranges::find_if(features, [&](const auto& known) { return known->Name > feature.Name; });
  features.insert(place, std::make_unique<ActivityFeature>(std::move(feature)));
  return true;
}

std::vector<const ActivityFeature*> ActivityFeature::All() {
  std::vector<const ActivityFeature*> all;
  for (const auto& feature : Features()) all.push_back(feature.get());
  return all;
}

std::vector<const ActivityFeature*> ActivityFeature::Scheduled() {
  std::vector<const ActivityFeature*> scheduled;
  for (const auto& feature : Features())
    if (feature->Type != 0) scheduled.push_back(feature.get());
  std::ranges::stable_sort(scheduled, {}, [](const ActivityFeature* feature) { return OrderOf(*feature); });
  return scheduled;
}

const ActivityFeature* ActivityFeature::OfType(int type) {
  if (type == 0) return nullptr;
  for (const auto& feature : Features())
    if (feature->Type == type) return feature.get();
  return nullptr;
}

const ActivityConditionRule* ActivityFeature::FindCondition(std::string_view key) {
  for (const auto& feature : Features())
    for (const auto& rule : feature->Conditions)
      if (rule.Key == key) return &rule;
  return nullptr;
}
