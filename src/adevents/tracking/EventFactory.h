#pragma once

#include "ad_events.pb.h"
#include "adevents/tracking/AdHelperAdManager.h"

/// Builds the records, each with the same block of facts about the device, the app and the user. Serial thread only.
namespace quillet::helper::EventFactory {

/// The summary of a request lists every network that its waterfall held.
GEvent BuildRequestEvent(const WrapAd& ad, int64_t eventTime);
GEvent BuildRequestFailedEvent(const std::string& adUnitId, AdFormat format, const MaxSdk::ErrorInfo& errorInfo,
                               int64_t eventTime);
/// An impression, click, return or reward. Stamp the step on the live ad first: the duration is read from there.
GEvent BuildAdEvent(EventName name, const MaxSdk::AdInfo& adInfo, AdFormat format, int64_t eventTime);

GEvent BuildAdChance(const std::string& chanceName, const std::string& placementName, const std::string& placementId,
                     AdFormat format, int64_t eventTime);
GEvent BuildSlotEvent(int slotId, float value, int64_t eventTime);
GEvent BuildSessionDurationEvent(int64_t duration, int64_t eventTime);
/// Nothing when this run has built one already, unless forced.
std::optional<GEvent> BuildDeviceInfoEvent(bool force);

}  // namespace quillet::helper::EventFactory
