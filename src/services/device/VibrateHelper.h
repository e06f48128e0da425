#pragma once

#include "config/topics/features/PresentationTopics.h"

/// Makes the device vibrate for a moment of play. Main thread only.
class VibrateHelper {
 public:
  /// The device can vibrate, and both the remote switch and the player's setting are on.
  static bool VibrateSwitch();
  /// Plays the moment's pattern, if the remote vibration level opens that moment. A failure is only logged.
  static void PlayVibrationModule(VibrationModule module);
};
