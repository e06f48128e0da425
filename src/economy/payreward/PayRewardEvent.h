#pragma once

/// The purchase bonus's events on the bus.
enum class PayRewardEvent { OnQvFetched, OnStateChange, AddCost, Received, Finish, ColseUI, PlayCanClaimAnim };
