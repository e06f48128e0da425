/*
 * Runs the footprint screens on the real tables, frame by frame, and checks what a player would
 * see of them. Reach sets the saved progress directly; a test then triggers the widget or panel
 * itself, lets time pass with RunFrames and reads labels, positions or rotations. The waits
 * matter, because most checks are about where an animation has got to.
 */
#include <gmock/gmock.h>

#include <set>

#include "activities/footprints/CollectView.h"
#include "activities/footprints/FootPrint.h"
#include "activities/footprints/FootPrintBtn.h"
#include "activities/footprints/FootPrintDataManager.h"
#include "activities/footprints/FootPrintIds.h"
#include "activities/footprints/album/FootPrintGridAdapter.h"
#include "activities/footprints/album/FootPrintGridView.h"
#include "activities/footprints/collect/FootPrintCardShow.h"
#include "activities/footprints/collect/FootPrintPop.h"
#include "config/ConfigChapterList.h"
#include "engine/scene/Scene.h"
#include "save/DPlayData.h"
#include "support/Frames.h"
#include "support/RealTables.h"
#include "ui/panel/UIManager.h"

namespace {

class FootPrintViewsTest : public testing::Test {
 protected:
  void SetUp() override {
    LoadRealTables();
    DPlayData::Instance().Init();
    FootPrintDataManager::Instance().Init();
  }
  static void Reach(int finishedGroups, int levelInGroup) {
    DPlayData& play = DPlayData::Instance();
    play.SetCompletedLevelGroupCount(finishedGroups);
    play.SetCurrentLevelGroupLevel(levelInGroup);
    play.UpdateLevelInfo(false);
  }
};

TEST_F(FootPrintViewsTest, TheHomeEntryWaitsForTheFootprintsAndThenCountsUp) {
  auto& entry = Scene::Root().Add<FootPrintBtn>("footprint");
  entry.RegisterEvents();
  // Sends one refresh, lets the bar settle for a second and returns its label.
  const auto after = [&](EventParam endedGroup) {
    EventCenter::Send(FootPrintEventKeys::EventRefreshFootPrint, std::move(endedGroup));
    RunFrames(1s);
    return entry.Find<kit::Bar>("progress")->GetLabel().GetText();
  };
  Reach(3, 4);
  // Three levels of the group are done, yet the label stays at 2 until a refresh with an empty
  // parameter arrives.
  EXPECT_EQ(after(false), "2/5");
  EXPECT_EQ(after({}), "3/5");

  Reach(4, 1);
  // The group's last level takes three steps: the old count, the full bar, and then the next
  // group's empty one. Going straight to 0/10 would skip the finish.
  EXPECT_EQ(after(true), "4/5");
  EXPECT_EQ(after({}), "5/5");
  EXPECT_EQ(after({}), "0/10");
}

TEST_F(FootPrintViewsTest, EveryFinishedCardLandsInViewAndLeadsOn) {
  auto& gift = Scene::Root().Add<FootPrintCardShow>("gift");
  const int lastCard = DataFootp_Postcard::GetList().back()->id;
  // Expects the card ids to run from 1 without gaps up to the last row's id.
  for (int card = 1; card <= lastCard; ++card) {
    SCOPED_TRACE(card);
    Reach(card, 1);
    gift.RefreshCard(card);
    gift.OnCardCollect(nullptr, {});
    FootPrintPop& pop = *UI().GetPanel<FootPrintPop>();
    auto& album = *pop.Find<FootPrintGridAdapter>("album");
    RunFrames(1s);
    EXPECT_TRUE(album.IsWhollyInView(card));
    // Back is pressed while the card is still landing. The panel has to stay open, as it is used
    // again below, and the continue button must not show early.
    UI().HandleUIBackAction();
    EXPECT_FALSE(pop.Find("continue")->IsActive());

    RunFrames(6s);
    EXPECT_TRUE(pop.Find<Button>("continue")->IsInteractable());
    // The last card has no successor to scroll to. For the others the view has to be right before
    // the holder is used, hence the ASSERT.
    if (card < lastCard) {
      ASSERT_TRUE(album.IsWhollyInView(card + 1));
      EXPECT_TRUE(album.GetCardHolder(card + 1)->Find("progress")->IsActive());
    }
    pop.Close();
    RunFrames();
  }
}

TEST_F(FootPrintViewsTest, TheMilesCounterStepsToItsEndOnce) {
  auto& counter = Scene::Root().Add<FootPrint>("miles", 4, /*isHome=*/false);
  int ends = 0;
  counter.AimUpdateFootPrintNum(21, 10, [&] { ++ends; });
  // Arrives while the first count is running and must be ignored: 99 never shows, and one callback
  // in all is run.
  counter.AimUpdateFootPrintNum(99, 21, [&] { ++ends; });
  std::vector<std::string> shown;
  for (int frame = 0; frame < 60; ++frame) {
    RunFrames();
    std::string digits;
    for (const Label* digit : counter.GetInChildren<Label>()) digits += digit->GetText();
    // Keeps changes only, so the number of frames a value stays does not matter. The count goes up
    // by 2 from 10 and jumps from 16 to its end at 21.
    if (shown.empty() || shown.back() != digits) shown.push_back(digits);
  }
  EXPECT_THAT(shown, testing::ElementsAre("0012", "0014", "0016", "0021"));
  EXPECT_EQ(ends, 1);
}

TEST_F(FootPrintViewsTest, TheAlbumsPostcardsHoldStillUnderTheLargeCard) {
  Reach(4, 1);
  UI().ShowPanel<CollectView>();
  RunFrames(1s);
  auto& album = *UI().GetPanel<CollectView>();
  auto* postcard = album.Find<Button>("postcard_1");
  ASSERT_NE(postcard, nullptr);
  // Counts the different rotations seen over some frames: one means the card holds still, several
  // mean it sways.
  const auto anglesIn = [&](int frames) {
    std::set<float> turns;
    for (int frame = 0; frame < frames; ++frame) {
      RunFrames();
      turns.insert(postcard->Rotation());
    }
    return turns.size();
  };
  EXPECT_GT(anglesIn(60), 3u);

  postcard->Click();
  RunFrames(1s);
  ASSERT_TRUE(album.IsPostCardOver());
  EXPECT_EQ(anglesIn(120), 1u);

  // The card leaves, and the album sways again from where it stood.
  const float held = postcard->Rotation();
  UI().HandleUIBackAction();
  EXPECT_FALSE(album.IsPostCardOver());
  RunFrames();
  // A sway that started over, or had gone on unseen under the large card, could jump here. One
  // frame after the return it has to be close to the held angle.
  EXPECT_NEAR(postcard->Rotation(), held, 0.2f);
  EXPECT_GT(anglesIn(60), 3u);
}

}  // namespace
