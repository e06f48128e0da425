#pragma once

/// One of the player's on-off settings.
struct PlayerSwitch {
  bool IsOn() const { return load() == 1; }
  /// Stores it and puts it into effect.
  void Set(bool on) const { apply(on ? 1 : 0); }

  /// Also the name of its control.
  const char* name;
  int (*load)();
  void (*apply)(int value);
};

namespace Switches {

extern const PlayerSwitch kMusic, kSound, kNotification, kVibration;

}  // namespace Switches
