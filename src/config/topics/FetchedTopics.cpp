#include "config/topics/FetchedTopics.h"

#include <vector>

namespace {

// Filled before main by the layers above, so it is made on first use.
std::vector<std::function<void(const QvTopicData&)>>& Listeners() {
  static std::vector<std::function<void(const QvTopicData&)>> listeners;
  return listeners;
}

}  // namespace

void AddTopicFetchedListener(std::function<void(const QvTopicData& topic)> listener) {
  Listeners().push_back(std::move(listener));
}

void NotifyTopicFetched(const QvTopicData& topic) {
  for (const auto& listener : Listeners()) listener(topic);
}
