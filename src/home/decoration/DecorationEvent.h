#pragma once

/// The decoration story's events on the bus.
enum class DecorationEvent {
  OnQvFetched,
  OnGetQvReinit,
  OnItemMiniGameComplete,
  OnItemSpendCrownAnimFinish,
  OnGetRewardFinish,
  FirstFixGuide,
  OnGoToPlayCloseUI,
  ForceShowHomeDecoration,
  OnItemComplete,
  OnItemCompleteTrigger,
};
