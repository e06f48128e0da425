#pragma once

#include <functional>

class QvTopicData;

/// What the layers above the configuration hear of remote values. A listener is added before main (or at start-up)
/// and runs each time a topic has been fetched and is in force, after the configuration's own handling of it, in the
/// order the listeners were added.
void AddTopicFetchedListener(std::function<void(const QvTopicData& topic)> listener);

/// Tells every listener that `topic` is in force.
void NotifyTopicFetched(const QvTopicData& topic);
