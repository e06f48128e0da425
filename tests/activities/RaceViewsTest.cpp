/*
 * Checks the race screens for what the eye would catch: a title that fits, numbers that count up,
 * icons that fly once and a lane whose parts do not overlap. Most tests add one widget to the
 * scene, change its value and read it back after some frames. The title is measured by itself,
 * without a scene.
 */
#include <gmock/gmock.h>

#include "activities/race/RankMainValue.h"
#include "activities/race/RankViews.h"
#include "config/ConfigTranslate.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Label.h"
#include "platform/Text.h"
#include "support/Frames.h"
#include "support/RealTables.h"
#include "ui/kit/Theme.h"

namespace {

// Counts the active copies among the direct children, so an icon that was merely hidden is not
// counted.
int Copies(Node& parent) {
  int copies = 0;
  for (Node* child : parent.Children()) copies += child->Name() == "fly_copy" && child->IsActive();
  return copies;
}

TEST(RaceDialogs, TheWeekendRaceTitleFitsItsDialogAtADialogTitlesSizeInEveryLanguage) {
  LoadRealTables();
  // As the dialog frame sets it: its width less the room of its close button, on a band one line high.
  constexpr float kDialogWidth = 660, kTitleSize = 52, kNearlyFull = 0.8f;
  for (const std::string_view language : {"en", "es", "pt", "ru", "de", "fr", "af", "cz", "no", "sk", "sl", "id",
                                          "it", "nl", "dk", "se", "ro", "tr", "gr", "pl", "hu", "ua", "fi"}) {
    engine::Label title(ConfigTranslate::GetConfigTranslateById("weekend_rank_title", {}, language),
                        kit::Light(kTitleSize));
    // The title has 660 - 170 = 490 to fit in. The label shrinks its text to fit, and a result
    // under 52 x 0.8 = 41.6 fails.
    title.Sized(kDialogWidth - 170, 96);
    EXPECT_GE(title.FittedSize(), kTitleSize * kNearlyFull) << language << " \"" << title.GetText() << '"';
  }
}

TEST(RaceValue, CountsUpThroughWholeNumbersToTheNewValue) {
  auto& value = Scene::Root().Add<RankValue>("value");
  // Without the delay the count starts at once, and the 60 frames below are enough to finish it.
  value.valueChangeDelayTime = 0s;
  value.SetUp(RankEnum::Word, 3);
  value.DoRankValueChange(3, 7);
  std::vector<int> shown;
  for (int frame = 0; frame < 60; ++frame) {
    RunFrames();
    // Text that is no whole number becomes -1, which fails the checks below: as the first value it
    // is under 3, and later it breaks the rising order.
    shown.push_back(platform::Text::ParseInt(value.Value().GetText()).value_or(-1));
  }
  EXPECT_TRUE(std::ranges::is_sorted(shown));
  EXPECT_GE(shown.front(), 3);
  EXPECT_EQ(shown.back(), 7);
}

TEST(RaceValue, AGainIsCelebratedOnceWithAnIconForEachPoint) {
  auto& celebration = Scene::Root().Add<RankMainValue>("celebration");
  celebration.SetFlyTarget(&Scene::Root().Add("counter").At(0, 600));
  celebration.SetUp(RankEnum::Level);
  const auto& add = *celebration.Find<engine::Label>("add");
  celebration.DoRankValueChange(10, 13);
  EXPECT_EQ(add.GetText(), "+3");
  // Just past the last take-off, so all the icons are out and none has landed yet. 13 - 10 gives
  // three.
  RunFrames(celebration.flyTotalDelay + 0.05s);
  EXPECT_EQ(Copies(celebration), 3);

  celebration.DoRankValueChange(10, 13);  // the same gain again
  RunFrames(celebration.flyTotalDelay + 0.05s);
  // Still three, not six: the repeated gain launched nothing.
  EXPECT_EQ(Copies(celebration), 3);

  celebration.DoRankValueChange(13, 12);  // a drop shows nothing
  EXPECT_EQ(add.GetText(), "+3");
  celebration.DoRankValueChange(12, 12);
  EXPECT_EQ(add.GetText(), "+0");
  RunFrames(3s);
  EXPECT_EQ(Copies(celebration), 0) << "each icon goes when its flight ends";

  celebration.SetUp(RankEnum::Level);  // forgets the last gain
  celebration.DoRankValueChange(12, 12);
  EXPECT_EQ(add.GetText(), "+0");
}

TEST(RaceLane, TheMedalAndTheClaimStandBesideTheTrackNotOverItsEnd) {
  auto& lane = Scene::Root().Add<RankProgressVisual>("lane");
  // The positions are read after a frame has run, so that the lane is laid out.
  RunFrames();
  const Rect track = lane.Find("progress_bg")->WorldRect();
  for (const char* name : {"claim", "box_btn"}) EXPECT_GE(lane.Find(name)->WorldRect().min.x, track.max.x) << name;
  EXPECT_GE(lane.Find("rank_num_2")->WorldRect().Center().x, track.max.x) << "the medal stands at the finish";
  // From left to right the order is track, medal, claim button and the lane's edge. Each check
  // compares one neighbouring pair.
  EXPECT_GE(lane.Find("claim")->WorldRect().min.x, lane.Find("rank_num_2")->WorldRect().max.x) << "side by side";
  EXPECT_LE(lane.Find("claim")->WorldRect().max.x, lane.WorldRect().max.x) << "within the lane";
}

}  // namespace
