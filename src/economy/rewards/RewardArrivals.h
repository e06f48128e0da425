#pragma once

#include <functional>

#include "core/Prelude.h"
#include "engine/scene/Node.h"

enum class OpenGiftBoxItemType;

/// What the screens that fly reward items tell the activity countdown, where the items that are neither coins nor
/// diamonds land.
enum class ActivityCountDownEvent {
  /// A reward flown to the published point has landed there.
  PlayArrvieEffect = 0,
};

/// The places the activity countdown publishes for those items: the one on the home page, and the one on any other
/// screen. Empty while no countdown shows there.
struct RewardLanding {
  static inline Weak<Node> homeAnimTransform, animTransform;
};

/// For the landings of one flight of rewards: coins and diamonds refresh their counters, and the first other item to
/// land lights up the countdown it flew to.
std::function<void(OpenGiftBoxItemType)> RewardArrivals();
