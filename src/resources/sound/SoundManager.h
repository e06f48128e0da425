#pragma once

#include "core/Prelude.h"
#include "engine/Audio.h"
#include "resources/sound/SoundNames.h"

/// Every sound of the game, by name and under the player's two switches: `SoundManager::PlaySound(SOUND_NAME::Stamp)`.
class SoundManager {
 public:
  /// Takes over the stored switches; once, at start-up.
  static void Init();
  /// 0 is off. These apply a switch without storing it; the music starts or stops with its switch.
  static void SetMusicMuteValue(int value);
  static void SetSoundMuteValue(int value);

  /// Starts the music once it has loaded.
  static void PlayBgMusic();
  static void PlayBgMusicSync();
  static void StopBgMusic();
  /// The music plays, or is about to, at a volume that can be heard.
  static bool IsBackgroundMusicAudible();

  /// The answer is empty when nothing plays: sound is off, the clip is missing, or too many are playing.
  static Playback PlaySound(std::string_view soundName, bool isLoop = false, Seconds delayPlayTime = 0s,
                            float volume = 1);
  static void PlayButtonClick();
  static void PlayLetterSelect(int index);
  static void PlayLetterDeselect(int index);

  /// Null for the empty name. A missing clip is a logged error, and is looked for again next time.
  static AudioClip GetClip(std::string_view soundName);
};
