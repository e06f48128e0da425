/*
 * Plays clips on two pools of voices, taking an idle voice before adding a new one. Voices are not
 * removed, and adding to the end of a deque leaves the existing ones in place, so references to
 * them stay valid.
 */
#include "resources/sound/AudioMgr.h"

namespace {

constexpr size_t kMaxEffects = 15;
constexpr int kMaxCopiesOfClip = 3;

bool IsPlaying(const Voice& voice, std::string_view clipAddress) {
  // The order matters: the clip is read only from a voice that is playing, as one that has not
  // played yet may have none.
  return voice.IsPlaying() && voice.Clip()->Address() == clipAddress;
}

void SetVolumes(std::deque<Voice>& voices, float volume) {
  for (Voice& voice : voices) voice.SetVolume(volume);
}

Playback PlayOn(Voice& voice, const AudioClip& clip, bool loop, Seconds delay, float volume) {
  // A reused voice would otherwise keep the volume of its previous sound.
  voice.SetVolume(volume);
  voice.Play(clip, loop, delay);
  return Playback(voice);
}

}  // namespace

void AudioMgr::SetMusicVolume(float volume) {
  musicVolume_ = volume;
  SetVolumes(musicSources_, volume);
  if (volume > 0) return;
  for (Voice& voice : musicSources_) voice.Stop();
}

void AudioMgr::SetEffectVolume(float volume) {
  effectVolume_ = volume;
  SetVolumes(effectSources_, volume);
}

Playback AudioMgr::PlayMusic(const AudioClip& clip) {
  if (!clip) return {};
  for (Voice& voice : musicSources_) {
    if (IsPlaying(voice, clip->Address())) return Playback(voice);
  }
  const auto idle = std::ranges::find_if_not(musicSources_, &Voice::IsPlaying);
  return PlayOn(idle != musicSources_.end() ? *idle : musicSources_.emplace_back(), clip, true, 0s, musicVolume_);
}

void AudioMgr::StopMusic(std::string_view clipAddress) {
  for (Voice& voice : musicSources_) {
    if (IsPlaying(voice, clipAddress)) voice.Stop();
  }
}

Playback AudioMgr::PlayEffect(const AudioClip& clip, bool loop, Seconds delay, float volume) {
  if (!clip) return {};
  Voice* idle = nullptr;
  int copies = 0;
  for (Voice& voice : effectSources_) {
    if (!voice.IsPlaying()) idle = &voice;
    // With two copies playing the count ends at 2 and this one becomes the third; a third match
    // refuses it.
    if (IsPlaying(voice, clip->Address()) && ++copies == kMaxCopiesOfClip) return {};
  }
  if (!idle && effectSources_.size() == kMaxEffects) return {};
  return PlayOn(idle ? *idle : effectSources_.emplace_back(), clip, loop, delay, volume);
}

// musicVolume_ stays untouched, so OnResume can restore it: 1 goes to 0 and back to 1, while
// switched-off music stays at 0.
void AudioMgr::OnPause() { SetVolumes(musicSources_, 0); }

void AudioMgr::OnResume() { SetVolumes(musicSources_, musicVolume_); }
