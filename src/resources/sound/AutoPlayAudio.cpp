/*
 * Starts the listed sounds at the current effect volume when enabled, and keeps their handles so
 * that disabling stops just these, delayed or looping alike.
 */
#include "resources/sound/AutoPlayAudio.h"

#include "resources/sound/AudioMgr.h"
#include "resources/sound/SoundManager.h"

void AutoPlayAudio::OnEnable() {
  AudioMgr& audio = AudioMgr::Instance();
  for (const AutoPlayAudioInfo& info : infos_) {
    sources_.push_back(
        audio.PlayEffect(SoundManager::GetClip(info.clip), info.loop, info.delayTime, audio.EffectVolume()));
  }
}

void AutoPlayAudio::OnDisable() {
  for (const Playback& source : std::exchange(sources_, {})) source.Stop();
}
