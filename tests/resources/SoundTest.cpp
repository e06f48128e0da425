#include <gmock/gmock.h>

#include <cstdlib>

#include "resources/sound/AudioMgr.h"
#include "resources/sound/AutoPlayAudio.h"
#include "resources/sound/SoundCtrl.h"
#include "resources/sound/SoundManager.h"
#include "save/DUser.h"
#include "support/Frames.h"
#include "support/LogCapture.h"

TEST(Sound, AnEffectStartsAfterItsDelayAndEndsOnTheFrameClock) {
  const Playback stamp = SoundManager::PlaySound(SOUND_NAME::Stamp, false, 0.5s);
  RunFrames(0.45s);
  EXPECT_FALSE(stamp.Current()->IsSounding());
  RunFrames(0.1s);
  EXPECT_TRUE(stamp.Current()->IsSounding());
  RunFrames(SoundManager::GetClip(SOUND_NAME::Stamp)->Length());
  EXPECT_FALSE(stamp.IsPlaying());
}

TEST(Sound, RefusesAFourthCopyAndASixteenthEffect) {
  using namespace SOUND_NAME;
  for (const char* name : {Stamp, Firework, RewardFly, GameEnter, ButtonClose}) {
    for (int copy = 1; copy <= 4; ++copy) EXPECT_EQ(bool(SoundManager::PlaySound(name)), copy <= 3) << name;
  }
  EXPECT_FALSE(SoundManager::PlaySound(GameWin01));
  RunFrames(10s);
  EXPECT_TRUE(SoundManager::PlaySound(GameWin01));
}

TEST(Sound, FollowsTheSwitches) {
  DUser::Instance().SetSettingSound(0);
  SoundManager::Init();
  EXPECT_FALSE(SoundManager::PlaySound(SOUND_NAME::Stamp));
  SoundManager::SetSoundMuteValue(1);
  EXPECT_TRUE(SoundManager::PlaySound(SOUND_NAME::Stamp));

  const Playback music = AudioMgr::Instance().PlayMusic(SoundManager::GetClip(SOUND_NAME::Bgm));
  SoundManager::PlayBgMusic();
  RunFrames(200s);
  EXPECT_TRUE(music.IsPlaying()) << "it loops, and was not restarted";
  SoundManager::SetMusicMuteValue(0);
  SoundManager::PlayBgMusic();
  RunFrames();
  EXPECT_FALSE(music.Current()->IsPlaying());
  Voice& voice = *music.Current();
  SoundManager::SetMusicMuteValue(1);
  EXPECT_TRUE(voice.IsPlaying());
}

TEST(Sound, AMissingClipIsAnErrorButALetterPastTheListIsNot) {
  LogCapture log;
  SoundManager::PlayLetterSelect(6);
  SoundManager::PlayLetterSelect(7);
  EXPECT_FALSE(SoundManager::PlaySound("nothing"));
  EXPECT_THAT(log.Errors(), testing::ElementsAre(testing::HasSubstr("nothing")));
}

TEST(Sound, AHiddenViewStopsOnlyThePlaysThatItStarted) {
  Node& view = Scene::Root().Add("view");
  view.AddComponent<AutoPlayAudio>(std::vector<AutoPlayAudioInfo>{{SOUND_NAME::Firework, true}, {SOUND_NAME::Stamp}});
  RunFrames(5s);
  const Playback other = SoundManager::PlaySound(SOUND_NAME::GameEnter);  // On the voice that the stamp had.
  view.SetActive(false);
  EXPECT_TRUE(other.IsPlaying());
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(SoundManager::PlaySound(SOUND_NAME::Firework)) << "the loop has stopped";
}

TEST(Sound, PlaysThroughADeviceAndStopsLater) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  LogCapture log;
  Clock::StartStepped(0);
  ASSERT_TRUE(Audio::OpenDevice());
  Voice voice;
  SoundCtrl control;
  control.InitAudioClip(SoundManager::GetClip(SOUND_NAME::Bgm));
  control.PlaySound(&voice, true, 0s, 7);
  EXPECT_EQ(voice.Volume(), 1);
  control.StopSound(1s);
  RunFrames(0.9s);
  EXPECT_TRUE(voice.IsPlaying());
  RunFrames(0.2s);
  EXPECT_FALSE(voice.IsPlaying());
  Engine::Quit();
  SoundManager::PlayButtonClick();
  EXPECT_THAT(log.Errors(), testing::IsEmpty());
}
