#pragma once

/// The purchase bonus's events on the bus.
enum class PayRewardEvent {
  OnQvFetched,
  OnStateChange,  // PayRewardItemPtr
  AddCost,
  Received,  // int: the place in the list of the card that has faded out
  Finish,
  ColseUI,
  PlayCanClaimAnim,  // PayRewardItemPtr
};
