/*
 * Keeps one list of looping ambient sounds in step with the screen: a screen change stops what the
 * list holds, and the normal level screen fills it again from the level group.
 */
#include "resources/background/BackGroundSoundManager.h"

#include "config/ConfigChapterList.h"
#include "resources/sound/SoundManager.h"
#include "save/DPlayData.h"

void BackGroundSoundManager::HandleBackgroundSound(UIScene scene) {
  StopCurrentBgSound();
  if (scene == UIScene::PlayGroundNormal) HandlePlayGroundNormalSound();
}

void BackGroundSoundManager::HandlePlayGroundNormalSound() {
  const auto* group = ConfigChapterList::GetLevelGroupItemByLevel(DPlayData::Instance().TopLevel());
  if (!group) return;
  for (const std::string& name : group->sound) {
    // A blank entry names no sound, yet with the prefix added it would be asked for as a clip.
    if (name.find_first_not_of(" \t\r\n") == name.npos) continue;
    if (const Playback sound = SoundManager::PlaySound("BgSound/" + name, /*isLoop=*/true)) {
      bgPlayingSounds_.push_back(sound);
    }
  }
}

void BackGroundSoundManager::StopCurrentBgSound() {
  for (const Playback& sound : std::exchange(bgPlayingSounds_, {})) sound.Stop();
}
