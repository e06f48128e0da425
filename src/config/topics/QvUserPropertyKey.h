#pragma once

/// The facts about a player by which the remote-config server picks cases. A feature reports one on the bus:
///
///     EventCenter::Send(EventKeys::EventTryChangeQvUserProperty, QvUserPropertyKey::MaxPay, 4.99f);
enum class QvUserPropertyKey {
  Level,          // int
  LevelLanguage,  // text
  Level1Score,    // float, like the five below
  Level5Score,
  Level8Score,
  Level16Score,
  Level21Score,
  Level31Score,
  Level16Hard,     // int
  AccumulatedPay,  // float: the price of one purchase
  MaxPay,          // float: the same
};
