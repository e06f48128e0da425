#pragma once

#include "ad_events.pb.h"
#include "adevents/AdEventTypes.h"

/// Delivers events to the collector. Each is stored first and deleted once the collector answers 200; one that fails
/// three times waits for the next start.
namespace quillet::helper::AdEventUtils {

/// Serial thread only.
void UploadEvent(const std::optional<GEvent>& event);
/// Sends what is stored, in paced batches. Any thread.
void UploadAllDatabaseEvent();

}  // namespace quillet::helper::AdEventUtils
