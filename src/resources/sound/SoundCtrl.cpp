/*
 * Plays its clip on a borrowed voice and remembers the playback for stopping.
 */
#include "resources/sound/SoundCtrl.h"

void SoundCtrl::PlaySound(Voice* source, bool isLoop, Seconds delayPlayTime, float volume) {
  if (!source || !clip_ || source->IsPlaying()) return;
  source->SetVolume(volume);
  source->Play(clip_, isLoop, delayPlayTime);
  source_ = Playback(*source);
}

void SoundCtrl::StopSound(Seconds delay) {
  if (delay <= 0s) return source_.Stop();
  // The timer holds its own copy of the handle, so it does not need this object.
  Timer::Register(nullptr, delay, {.onComplete = [source = source_] { source.Stop(); }, .realTime = true});
}
