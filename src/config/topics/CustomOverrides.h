#pragma once

#include <functional>
#include <optional>
#include <vector>

class IQVOverride;
class QvTopics;

/// Registers the overrides written in code: activities' open levels, the weekend's hours and targets, and the
/// collection's targets and gift weights. `topics` must outlive `overrider`.
void AddCustomOverrides(IQVOverride& overrider, const QvTopics& topics);

/// The collection activity that runs now or next.
struct NearestCollection {
  int activityId = 0;
  /// Its reward steps in order, without the head detail.
  std::vector<int> detailIds;
};

/// Says which collection activity runs now or next, if any: the collection fills it in before main. Without it the
/// collection's style is not overridden.
void SetNearestCollectionSource(std::function<std::optional<NearestCollection>()> source);

/// Rewrites a collection's targets and the weights in its gifts.
void CollectionStyleOverride(IQVOverride& overrider, const QvTopics& topics, const NearestCollection& collection);
