#pragma once

#include "core/Singleton.h"
#include "engine/Audio.h"
#include "resources/background/UIScene.h"

/// Loops the ambient sounds of the player's place while a normal level is played.
class BackGroundSoundManager : public Singleton<BackGroundSoundManager> {
 public:
  /// Stops them, and starts them afresh for the normal level screen.
  void HandleBackgroundSound(UIScene scene);
  void HandlePlayGroundNormalSound();
  void StopCurrentBgSound();
  const std::vector<Playback>& BackgroundPlayingSounds() const { return bgPlayingSounds_; }

 private:
  std::vector<Playback> bgPlayingSounds_;
};
