#pragma once

#include "config/topics/features/PresentationTopics.h"
#include "services/sdk/DeviceSdks.h"

/// Makes the device vibrate for a moment of play. Main thread only.
class VibrateHelper {
 public:
  /// The device can vibrate, and both the remote switch and the player's setting are on.
  static bool VibrateSwitch();
  /// Plays the moment's pattern, if the remote vibration level opens that moment. A failure is only logged.
  static void PlayVibrationModule(VibrationModule module);

  // These play whatever the switches say, and log a failure too.

  /// With `redirect`, a preset that would come too often and too strongly gives way to a faint tick.
  static void PlayPreset(IHapticsSdk::Preset preset, bool redirect);
  static void PlayEmphasis(float amplitude, float frequency);
  static void PlayConstant(float amplitude, float frequency, Seconds duration);
  static void PlayClip(const std::string& assetPath);
};
