/*
 * Defines the player's switches as pairs of functions over the saved user record. Music and sound
 * also pass a new value on to the sound manager, so it is heard at once, while the other two are
 * only stored here.
 */
#include "profile/settings/Switches.h"

#include "resources/sound/SoundManager.h"
#include "save/DUser.h"

namespace Switches {
namespace {

DUser& User() { return DUser::Instance(); }

// The value goes to the sound manager unchanged: 1 means that music is on, despite the Mute in the
// callee's name.
void ApplyMusic(int value) {
  User().SetSettingMusic(value);
  SoundManager::SetMusicMuteValue(value);
}

void ApplySound(int value) {
  User().SetSettingSound(value);
  SoundManager::SetSoundMuteValue(value);
}

}  // namespace

const PlayerSwitch kMusic{"music", [] { return User().SettingMusic(); }, ApplyMusic};
const PlayerSwitch kSound{"sound", [] { return User().SettingSound(); }, ApplySound};
const PlayerSwitch kNotification{"notification", [] { return User().SettingNotification(); },
                                 [](int value) { User().SetSettingNotification(value); }};
const PlayerSwitch kVibration{"vibration", [] { return User().SettingVibration(); },
                              [](int value) { User().SetSettingVibration(value); }};

}  // namespace Switches
