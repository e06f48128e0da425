/*
 * Resolves sound names to cached clips and hands them to AudioMgr, as far as the player's switches
 * allow. One shared state holds the clips, both switches, and the background music's handle and
 * pending start. Stopping the music has to deal with both of the latter.
 */
#include "resources/sound/SoundManager.h"

#include "core/Singleton.h"
#include "resources/GameDynamicRes.h"
#include "resources/WzResTool.h"
#include "resources/sound/AudioMgr.h"
#include "save/DUser.h"

namespace {

struct AudioState : Singleton<AudioState> {
  std::map<std::string, AudioClip, std::less<>> clips;
  bool isMuteMusic = false, isMuteSound = false;
  Playback backgroundSource;
  Timer backgroundLoad;
};

AudioState& State() { return AudioState::Instance(); }

void ApplyMusicSwitch(int value) {
  // The switch value doubles as the volume: 0 mutes and so also stops the music, 1 is full volume.
  AudioMgr::Instance().SetMusicVolume(static_cast<float>(value));
  State().isMuteMusic = value == 0;
}

}  // namespace

void SoundManager::Init() {
  // Not SetMusicMuteValue, which would also start or stop the music.
  ApplyMusicSwitch(DUser::Instance().SettingMusic());
  SetSoundMuteValue(DUser::Instance().SettingSound());
}

void SoundManager::SetMusicMuteValue(int value) {
  ApplyMusicSwitch(value);
  value != 0 ? PlayBgMusic() : StopBgMusic();
}

void SoundManager::SetSoundMuteValue(int value) {
  // Effects already playing go silent but run on; new ones are refused by PlaySound while the flag
  // is set.
  AudioMgr::Instance().SetEffectVolume(static_cast<float>(value));
  State().isMuteSound = value == 0;
}

void SoundManager::PlayBgMusic() {
  // A start that is already waiting for the next frame makes a second one needless.
  if (State().isMuteMusic || State().backgroundLoad.IsRunning()) return;
  if (State().clips.contains(SOUND_NAME::Bgm)) return PlayBgMusicSync();
  // The first load of the clip blocks, so it is put off by a frame; once cached, the clip plays at
  // once.
  State().backgroundLoad = Timer::NextFrame(nullptr, PlayBgMusicSync);
}

void SoundManager::PlayBgMusicSync() {
  // Checked again, since this can be called directly and also runs a frame after the check in
  // PlayBgMusic.
  if (!State().isMuteMusic) State().backgroundSource = AudioMgr::Instance().PlayMusic(GetClip(SOUND_NAME::Bgm));
}

void SoundManager::StopBgMusic() {
  // Without this, a start still waiting would bring the music back on the next frame.
  State().backgroundLoad.Cancel();
  State().backgroundSource.Stop();
}

bool SoundManager::IsBackgroundMusicAudible() {
  const bool playing = State().backgroundSource.IsPlaying() || State().backgroundLoad.IsRunning();
  return playing && !State().isMuteMusic && AudioMgr::Instance().MusicVolume() > 0;
}

Playback SoundManager::PlaySound(std::string_view soundName, bool isLoop, Seconds delayPlayTime, float volume) {
  if (State().isMuteSound) return {};
  return AudioMgr::Instance().PlayEffect(GetClip(soundName), isLoop, delayPlayTime, volume);
}

void SoundManager::PlayButtonClick() { PlaySound(SOUND_NAME::CommonButtonClick); }

void SoundManager::PlayLetterSelect(int index) { PlaySound(GameDynamicRes::GetletterSelectSound(index)); }

void SoundManager::PlayLetterDeselect(int index) { PlaySound(GameDynamicRes::GetletterDeselectSound(index)); }

AudioClip SoundManager::GetClip(std::string_view soundName) {
  if (soundName.empty()) return nullptr;
  auto& clips = State().clips;
  // The map's transparent comparison finds a string_view without building a string; only a newly
  // loaded clip needs one for its key.
  if (const auto found = clips.find(soundName); found != clips.end()) return found->second;
  AudioClip clip = WzResTool::LoadAssetSync<AudioClip>(fmt::format("{}{}", GameDynamicRes::SoundRootPath, soundName));
  if (clip) {
    clips.emplace(soundName, clip);
  } else {
    Logging::Error("The sound \"{}\" is missing", soundName);
  }
  return clip;
}
