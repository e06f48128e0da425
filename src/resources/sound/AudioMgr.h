#pragma once

#include <deque>

#include "core/SceneSingleton.h"
#include "engine/Audio.h"

/// The pools of voices for music and for effects.
class AudioMgr : public MonoSingleton<AudioMgr> {
 public:
  float MusicVolume() const { return musicVolume_; }
  /// A volume of 0 also stops the music.
  void SetMusicVolume(float volume);
  float EffectVolume() const { return effectVolume_; }
  /// Reaches the effects that are playing; later ones bring their own volume.
  void SetEffectVolume(float volume);

  /// Loops the clip; one that is already playing just goes on.
  Playback PlayMusic(const AudioClip& clip);
  void StopMusic(std::string_view clipAddress);
  /// Refuses, with an empty answer, a fourth copy of one clip and a sixteenth effect.
  Playback PlayEffect(const AudioClip& clip, bool loop, Seconds delay, float volume);

  /// Silences the music for a while without stopping it.
  void OnPause();
  void OnResume();

 private:
  std::deque<Voice> musicSources_, effectSources_;
  float musicVolume_ = 1, effectVolume_ = 1;
};
