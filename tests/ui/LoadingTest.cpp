/*
 * Runs the waiting screens, a text background and the touch reporter through simulated time, and
 * checks what closes, when, and how often callbacks run. SetUp ties the panel manager's update to
 * the engine's, so RunFrames alone moves the panels along. Callbacks made by Counting share
 * `calls_`, and must not outlive the fixture they point to.
 */
#include <gmock/gmock.h>

#include "engine/scene/Scene.h"
#include "profile/settings/Quit.h"
#include "support/Frames.h"
#include "support/RealTables.h"
#include "ui/kit/Kit.h"
#include "ui/loading/CloudTransitionPop.h"
#include "ui/loading/Loading.h"
#include "ui/loading/LoadingPanel.h"
#include "ui/loading/NoWifiTips.h"
#include "ui/loading/TouchEventScript.h"
#include "ui/loading/UITextBg.h"

namespace {

class LoadingTest : public testing::Test {
 protected:
  void SetUp() override {
    LoadRealTables();
    Engine::OnUpdate().Add(nullptr, [] { UI().Update(); });
  }

  Action Counting() {
    return [this] { ++calls_; };
  }

  int calls_ = 0;
};

TEST_F(LoadingTest, TheScreenChangesUnderTheClosedClouds) {
  CloudTransitionPop::Play({.nextPanel = typeid(Quit), .delayTime = 1s, .OnShowComplete = Counting()});
  RunFrames(0.2s);
  EXPECT_EQ(calls_, 0);
  EXPECT_FALSE(UI().IsPanelShow<Quit>());
  RunFrames(1s);
  EXPECT_TRUE(UI().IsPanelShow<Quit>());
  EXPECT_TRUE(UI().IsPanelShow<CloudTransitionPop>());
  RunFrames(1s);
  EXPECT_FALSE(UI().IsPanelShow<CloudTransitionPop>());
  EXPECT_EQ(calls_, 1);

  // Shown directly, without the arguments that Play passes, the clouds have nothing to wait for
  // and must close by themselves.
  UI().ShowPanel<CloudTransitionPop>();
  RunFrames(0.1s);
  EXPECT_FALSE(UI().IsPanelShow<CloudTransitionPop>());
}

// Each Play hands over its own callback. Neither the second Play nor the loading panel, which cuts
// the clouds short, may lose one or run it twice.
TEST_F(LoadingTest, InterruptedCloudsLoseNoChange) {
  CloudTransitionPop::Play({.OnShowComplete = Counting()});
  RunFrames(0.1s);
  CloudTransitionPop::Play({.OnShowComplete = Counting()});
  RunFrames(0.1s);
  UI().ShowPanel<Loading>();
  RunFrames(2s);
  EXPECT_EQ(calls_, 2);
  EXPECT_FALSE(UI().GetPanel<CloudTransitionPop>());
}

TEST_F(LoadingTest, APurchaseIsWaitedForEightSecondsAtMost) {
  UI().ShowPanel<Loading>(Loading::Args{Loading::LoadingType::ShopPurchase});
  RunFrames(7.9s);
  EXPECT_TRUE(UI().IsPanelShow<Loading>());
  RunFrames(0.5s);
  EXPECT_FALSE(UI().IsPanelShow<Loading>());
}

TEST_F(LoadingTest, ARetryIsUsedOnceEvenWhenThePopUpStays) {
  auto& tips = *UI().ShowPanel<NoWifiTips>();
  tips.SetRetryCallback(nullptr, Counting(), /*onlyCallRetry=*/true);
  // With onlyCallRetry the pop-up stays, so the second tap finds the same button; the count of 1
  // shows that the callback was given up at its first use.
  for (int tap = 0; tap < 2; ++tap) {
    RunFrames(1s);
    TapAt(tips.Find("retry")->WorldRect().Center());
  }
  RunFrames(1s);
  EXPECT_EQ(calls_, 1);
  EXPECT_TRUE(tips.IsVisible());
}

TEST_F(LoadingTest, ThePanelsBarWaitsAt95PercentUntilTheGameIsReady) {
  bool ready = false;
  // Held weakly because the panel destroys itself once the bar is full, and the last check has to
  // notice that.
  const Weak panel = &Scene::Root().Add<LoadingPanel>("bar");
  panel->StartLoading(Counting(), [&] { return ready; });
  RunFrames(20s);
  EXPECT_THAT(panel->Find<Label>("text")->GetText(), testing::MatchesRegex("LOADING 9[45]%"));
  ready = true;
  RunFrames(1.2s);
  EXPECT_EQ(calls_, 1);
  EXPECT_FALSE(panel);
}

TEST_F(LoadingTest, ABackgroundWidensForALongTextOnly) {
  Node& background = Scene::Root().Add("background").Sized(300, 60);
  Label& text = kit::Text(background, "text", "A rather long line of text", kit::Ink(32));
  // The limit is set 40 below the text's own width, so the background grows by that excess, from
  // 300 to 340. A text within the limit brings it back to 300, not below.
  auto& fitter = background.AddComponent<UITextBg>(text, text.PreferredSize().x - 40);
  RunFrames();
  EXPECT_FLOAT_EQ(background.Size().x, 340);
  text.SetText("Short");
  fitter.TryReSize();
  RunFrames();
  EXPECT_FLOAT_EQ(background.Size().x, 300);
}

TEST_F(LoadingTest, ATouchIsReportedInPixelsWhileItMoves) {
  auto& touch = Scene::Root().AddComponent<TouchEventScript>();
  std::vector<float> reported;
  touch.TouchBegin.Add(nullptr, [&](Vec2 at) { reported.push_back(at.x); });
  touch.TouchMove.Add(nullptr, [&](Vec2 at) { reported.push_back(at.x); });
  touch.TouchEnd.Add(nullptr, Counting());
  Input::PointerDown({0, 0});
  Input::PointerMove({25, 0});
  RunFrames(0.1s);
  Input::PointerUp({25, 0});
  // World x 0 is the middle of the screen, 375 pixels from its left edge, so 25 further is 400.
  // The frames run with a resting pointer add no more reports.
  EXPECT_THAT(reported, testing::ElementsAre(375, 400));
  EXPECT_EQ(calls_, 1);
}

}  // namespace
