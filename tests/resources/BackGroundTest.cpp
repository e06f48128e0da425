/*
 * Drives the background manager through changes of panel and runs frames so that its fades, sounds
 * and particles can proceed. The panel's name decides which picture is shown, and the player's
 * progress decides which level picture that is. The fixture loads the real tables and the play
 * data first. Callbacks append to a string, so their order and number can be checked together.
 */
#include <gmock/gmock.h>

#include "config/ConfigChapterList.h"
#include "config/tables/JourneyTables.h"
#include "engine/Assets.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Templates.h"
#include "resources/GameDynamicRes.h"
#include "resources/background/BackGroundManager.h"
#include "resources/background/BackGroundSoundManager.h"
#include "save/DPlayData.h"
#include "support/AnalyticsCapture.h"
#include "support/Frames.h"
#include "support/RealTables.h"
#include "support/RemoteValues.h"

namespace {

class BackGroundTest : public testing::Test {
 protected:
  BackGroundTest() {
    LoadRealTables();
    DPlayData::Instance().Init();
  }

  Image& Picture(std::string_view name) { return *backdrop.GetNode().Find<Image>(name); }

  BackGroundManager& backdrop = BackGroundManager::Instance();
};

TEST_F(BackGroundTest, FollowsThePlayerWithPictureAndAmbience) {
  const auto& ambience = BackGroundSoundManager::Instance().BackgroundPlayingSounds();
  backdrop.OnUISceneChange("HomePage");
  EXPECT_EQ(Picture("bgShow").GetSprite(), Assets::LoadPicture(GameDynamicRes::MainBgDefault));
  EXPECT_TRUE(ambience.empty());

  // One completed group puts the player in group "2", whose picture is expected below.
  DPlayData::Instance().SetCompletedLevelGroupCount(1);
  DPlayData::Instance().UpdateLevelInfo(true);
  backdrop.OnUISceneChange("MainPlayGround");
  RunFrames(60s);
  EXPECT_EQ(Picture("bgShow").GetSprite(),
            Assets::LoadPicture("Game/Background/" + DataLevelgroup::Get("2")->background));
  EXPECT_EQ(Picture("bgShow").Alpha(), 1);
  // Taken by value, so it can still be asked after the scene change, whatever becomes of the list.
  const Playback birds = ambience.at(0);
  EXPECT_TRUE(birds.IsPlaying());
  backdrop.OnUISceneChange("MainPlayGroundStory");
  EXPECT_FALSE(birds.IsPlaying());
  EXPECT_FALSE(Picture("bgShow").IsActive());
}

TEST_F(BackGroundTest, FadesToTheDailyPictureAndBack) {
  std::string calls;
  backdrop.GotoDailySceneComplete.Add(nullptr, [&] { calls += "in "; });
  backdrop.ReturnNormalSceneComplete.Add(nullptr, [&] { calls += "out "; });
  backdrop.OnUISceneChange("MainPlayGroundDailyV2");
  // A second daily panel follows at once. It must not announce the arrival again, so "in" appears
  // once.
  backdrop.OnUISceneChange("DailyCalendarPanel");
  RunFrames(0.7s);
  EXPECT_EQ(calls, "in ");
  EXPECT_FALSE(Picture("bgShow").IsActive());
  EXPECT_EQ(Picture("BgDailyPuzzle").Alpha(), 1);

  backdrop.OnUISceneChange("HomePage");
  // The normal picture is active before the fade ends, as it has to show through. The return is
  // announced between 0.9 and 1.1 seconds, once the daily picture is gone.
  RunFrames(0.9s);
  EXPECT_TRUE(Picture("bgShow").IsActive());
  EXPECT_EQ(calls, "in ");
  RunFrames(0.2s);
  EXPECT_EQ(calls, "in out ");
  EXPECT_EQ(Picture("BgDailyPuzzle").Alpha(), 0);
}

TEST_F(BackGroundTest, TurningBackBeforeTheDailyPictureHasComeInAnnouncesOnlyTheReturn) {
  // Whoever waits for the daily picture would close the home page that the player has just come back to.
  std::string calls;
  backdrop.GotoDailySceneComplete.Add(nullptr, [&] { calls += "in "; });
  backdrop.ReturnNormalSceneComplete.Add(nullptr, [&] { calls += "out "; });
  backdrop.OnUISceneChange("DailyCalendarPanel");
  RunFrames(0.3s);
  backdrop.OnUISceneChange("HomePage");
  // Two seconds are enough for either fade to end, so a late "in" would show.
  RunFrames(2s);
  EXPECT_EQ(calls, "out ");
  EXPECT_EQ(Picture("BgDailyPuzzle").Alpha(), 0);
}

TEST_F(BackGroundTest, ParticlesShowInALevelWhenSwitchedOn) {
  for (const DataLevelgroup* group : ConfigChapterList::GetLevelGroupList()) {
    // Each group's effect has to be the default or lead to an existing template, so a wrong name
    // in the table shows here.
    const std::string address = GameDynamicRes::GetLevelEffect(group->effect);
    EXPECT_TRUE(address == GameDynamicRes::DefaultBgEffect || Templates::Has(address)) << address;
  }
  const auto petalsAfter = [&](std::string_view panel) {
    backdrop.OnUISceneChange(panel);
    RunFrames(0.3s);
    const Node* petals = backdrop.GetNode().Find("petals");
    // A node that was not created counts as not shown, which is the case before the switch is on.
    return petals && petals->IsActive();
  };
  EXPECT_FALSE(petalsAfter("MainPlayGround"));
  UseRemoteValues(R"({"BGEffectTest": {"is_particle_on": true}})");
  EXPECT_TRUE(petalsAfter("MainPlayGround"));
  EXPECT_FALSE(petalsAfter("HomePage"));
  EXPECT_TRUE(petalsAfter("LevelGroupPanel"));

  // Winning hides the petals although the panel stays the same.
  backdrop.ShowBgAnim("MainPlayGround", "GameWin");
  RunFrames(2s);
  EXPECT_FALSE(backdrop.GetNode().Find("petals")->IsActive());
}

TEST_F(BackGroundTest, ALevelBeyondTheJourneyGetsTheDefaultAndIsReported) {
  AnalyticsCapture analytics;
  // A level far beyond the last group, so no picture can be found for it.
  EXPECT_EQ(BackGroundManager::GetGameNormalBgPath(1'000'000), GameDynamicRes::MainBgDefault);
  EXPECT_THAT(analytics.Of("game_start_without_bg"), testing::ElementsAre(R"({"achieved_stage":1})"));
}

}  // namespace
