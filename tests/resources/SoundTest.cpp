/*
 * Checks sound playback end to end: starting effects and music by name, the limits on how many
 * play at once, the on and off switches, and how much decoded audio stays in memory. Time moves
 * only as the tests ask, mostly through RunFrames, so a play starts, loops or ends at a frame
 * chosen by the test. The first tests open no device and look at the Playback that a play returns.
 * The later ones open SDL's dummy device, follow voices directly and shut the engine down at the
 * end.
 */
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
  // At 0.45 s the play exists but is silent; at 0.55 s the 0.5 s delay is over. One more clip
  // length from there lands 0.05 s past the end.
  EXPECT_FALSE(stamp.Current()->IsSounding());
  RunFrames(0.1s);
  EXPECT_TRUE(stamp.Current()->IsSounding());
  RunFrames(SoundManager::GetClip(SOUND_NAME::Stamp)->Length());
  EXPECT_FALSE(stamp.IsPlaying());
}

TEST(Sound, RefusesAFourthCopyAndASixteenthEffect) {
  using namespace SOUND_NAME;
  for (const char* name : {Stamp, Firework, RewardFly, GameEnter, ButtonClose}) {
    // Each name gets three copies and is refused a fourth, so the loop leaves 5 x 3 = 15 effects
    // playing.
    for (int copy = 1; copy <= 4; ++copy) EXPECT_EQ(bool(SoundManager::PlaySound(name)), copy <= 3) << name;
  }
  // No copy of this one is playing, so the refusal can come only from the total of 15. Once the
  // others have run out, the same call succeeds.
  EXPECT_FALSE(SoundManager::PlaySound(GameWin01));
  RunFrames(10s);
  EXPECT_TRUE(SoundManager::PlaySound(GameWin01));
}

TEST(Sound, FollowsTheSwitches) {
  // The setting is written before Init, so the refusal below shows that Init takes the switch from
  // the saved setting.
  DUser::Instance().SetSettingSound(0);
  SoundManager::Init();
  EXPECT_FALSE(SoundManager::PlaySound(SOUND_NAME::Stamp));
  // Despite the name, 1 lets sounds through and 0 silences them; the music switch works the same
  // way.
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
  // The voice is taken while the music is off. Switching it on again must resume this same voice
  // without another PlayBgMusic.
  Voice& voice = *music.Current();
  SoundManager::SetMusicMuteValue(1);
  EXPECT_TRUE(voice.IsPlaying());
}

TEST(Sound, AMissingClipIsAnErrorButALetterPastTheListIsNot) {
  LogCapture log;
  SoundManager::PlayLetterSelect(6);
  SoundManager::PlayLetterSelect(7);
  EXPECT_FALSE(SoundManager::PlaySound("nothing"));
  // ElementsAre with one matcher also demands that neither letter call logged anything.
  EXPECT_THAT(log.Errors(), testing::ElementsAre(testing::HasSubstr("nothing")));
}

TEST(Sound, AHiddenViewStopsOnlyThePlaysThatItStarted) {
  Node& view = Scene::Root().Add("view");
  view.AddComponent<AutoPlayAudio>(std::vector<AutoPlayAudioInfo>{{SOUND_NAME::Firework, true}, {SOUND_NAME::Stamp}});
  // Long enough for the single stamp to end and free its voice, while the firework goes on
  // looping.
  RunFrames(5s);
  const Playback other = SoundManager::PlaySound(SOUND_NAME::GameEnter);  // On the voice that the stamp had.
  view.SetActive(false);
  EXPECT_TRUE(other.IsPlaying());
  // Three copies of one effect are allowed, so the third play here would be refused if the view's
  // loop still held a place.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(SoundManager::PlaySound(SOUND_NAME::Firework)) << "the loop has stopped";
}

TEST(Sound, PlaysThroughADeviceAndStopsLater) {
  // The driver must be chosen before OpenDevice; SDL's dummy driver needs no sound hardware.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  LogCapture log;
  Clock::StartStepped(0);
  ASSERT_TRUE(Audio::OpenDevice());
  Voice voice;
  SoundCtrl control;
  control.InitAudioClip(SoundManager::GetClip(SOUND_NAME::Bgm));
  // A volume of 7 is brought down to 1.
  control.PlaySound(&voice, true, 0s, 7);
  EXPECT_EQ(voice.Volume(), 1);
  // The stop is delayed, not immediate: the voice still plays at 0.9 s and has stopped by 1.1 s.
  control.StopSound(1s);
  RunFrames(0.9s);
  EXPECT_TRUE(voice.IsPlaying());
  RunFrames(0.2s);
  EXPECT_FALSE(voice.IsPlaying());
  Engine::Quit();
  // A click after the engine has quit must pass without an error in the log.
  SoundManager::PlayButtonClick();
  EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

TEST(Sound, KeepsDecodedOnlyWhatPlaysAndTheLastHeardAndReadsTheMusicAsItPlays) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Clock::StartStepped(0);
  ASSERT_TRUE(Audio::OpenDevice());
  const Playback music = AudioMgr::Instance().PlayMusic(SoundManager::GetClip(SOUND_NAME::Bgm));
  ASSERT_TRUE(music.IsPlaying());
  EXPECT_TRUE(music.Current()->IsStreamed());
  EXPECT_EQ(Audio::DecodedBytes(), 0) << "the music is not decoded whole";

  // Each place's sounds loop while it shows, one place after another, with every effect heard now and then: what
  // stays decoded is what plays and the latest heard, however many have been heard.
  for (const char* place : {"wind", "crickets", "birds", "shore", "wind"}) {
    // Effects heard earlier may still be decoded, so the loop's own share is measured as a
    // difference.
    const int64_t before = Audio::DecodedBytes();
    const Playback loop = SoundManager::PlaySound(fmt::format("BgSound/{}", place), /*isLoop=*/true);
    ASSERT_TRUE(loop.IsPlaying()) << place;
    const int64_t playing = Audio::DecodedBytes() - before;
    EXPECT_GT(playing, 0) << place << " was let go when it stopped last";
    for (const char* effect : {SOUND_NAME::Stamp, SOUND_NAME::Firework, SOUND_NAME::RewardFly, SOUND_NAME::GameEnter,
                               SOUND_NAME::ButtonClose, SOUND_NAME::GameWin01, SOUND_NAME::CommonCoinCollect}) {
      SoundManager::PlaySound(effect);
      RunFrames(1s);
    }
    // The streamed music adds nothing to the count, so the bound is the loop now playing plus the
    // fixed allowance for sounds heard lately. It does not grow from place to place.
    EXPECT_LE(Audio::DecodedBytes(), playing + Audio::kKeptHeard) << place;
    loop.Stop();
  }
  RunFrames(10s);
  EXPECT_LE(Audio::DecodedBytes(), Audio::kKeptHeard);
  EXPECT_TRUE(music.IsPlaying());
  Engine::Quit();
}

TEST(Sound, ALoopIsHeldAsItsFileHoldsItAndGoesOnFromItsStartPastItsEnd) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Clock::StartStepped(0);
  ASSERT_TRUE(Audio::OpenDevice());
  const AudioClip wind = SoundManager::GetClip("BgSound/wind");
  ASSERT_TRUE(wind);
  const int64_t before = Audio::DecodedBytes();
  Voice voice;
  voice.Play(wind, /*loop=*/true);
  // One second past the clip's end, so the loop has to have wrapped.
  RunFrames(wind->Length() + 1s);
  EXPECT_TRUE(voice.IsPlaying());
  const int64_t held = Audio::DecodedBytes() - before;
  // One channel of 16 bits at the device's rate: the device's two would be twice as many.
  EXPECT_NEAR(static_cast<double>(held), wind->Length().count() * 44100 * 2, 64) << held;
  voice.Stop();
  EXPECT_EQ(Audio::DecodedBytes(), before);
  Engine::Quit();

  const std::vector<int16_t> mono = {1, 2, 3, 4, 5};
  struct Case {
    size_t next, frames;
    std::vector<int16_t> heard;
    size_t after;
  };
  for (const Case& each :
       {Case{0, 3, {1, 1, 2, 2, 3, 3}, 3}, Case{3, 4, {4, 4, 5, 5, 1, 1, 2, 2}, 2}, Case{4, 1, {5, 5}, 0},
        Case{2, 11, {3, 3, 4, 4, 5, 5, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 1, 1, 2, 2, 3, 3}, 3}}) {
    // Filled with -1, which no case expects, so a slot that SpreadLoop leaves unwritten shows up.
    std::vector<int16_t> stereo(each.frames * 2, -1);
    // The result is the position to go on from, (next + frames) mod 5 here. Starting at 2 for 11
    // frames wraps twice and gives 13 mod 5 = 3.
    EXPECT_EQ(SpreadLoop(mono, each.next, stereo), each.after) << each.next;
    EXPECT_EQ(stereo, each.heard) << each.next;
  }
}
