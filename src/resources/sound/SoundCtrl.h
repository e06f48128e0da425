#pragma once

#include "core/Prelude.h"
#include "engine/Audio.h"

/// Binds one clip, to be played on a voice of the caller's.
class SoundCtrl {
 public:
  void InitAudioClip(AudioClip clip) { clip_ = std::move(clip); }
  const AudioClip& GetClip() const { return clip_; }

  /// Does nothing without a clip or a voice, or when the voice is busy.
  void PlaySound(Voice* source, bool isLoop = false, Seconds delayPlayTime = 0s, float volume = 1);
  /// The delay is in real time.
  void StopSound(Seconds delay = 0s);

 private:
  AudioClip clip_;
  Playback source_;
};
