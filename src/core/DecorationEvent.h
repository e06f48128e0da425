#pragma once

/// The decoration story's events on the bus. The race's reward boxes send `OnGetRewardFinish` too, so it lives here.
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
