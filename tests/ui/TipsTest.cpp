/*
 * Opens toasts, tip bubbles and red dots through their managers, and checks what the player would
 * see after each step. Panels are kept and opened again, so the loops repeat a case on purpose: a
 * later round runs on what the earlier one left behind.
 */
#include <gmock/gmock.h>

#include "engine/scene/Scene.h"
#include "support/Frames.h"
#include "support/LogCapture.h"
#include "ui/kit/Kit.h"
#include "ui/notice/NoticeManager.h"
#include "ui/notice/RedNotice.h"
#include "ui/tips/AutoLayoutTipPanel.h"
#include "ui/tips/TipsManager.h"

namespace {

using Bubble = AutoLayoutTipPanel;

std::string Toast() {
  const auto* panel = UI().GetPanel<TipsPanel>();
  return panel ? panel->Find<Label>("tip")->GetText() : "";
}

TEST(Toast, DropsOthersWhileItShowsAndWorksAgainHoweverItWasClosed) {
  auto& tips = TipsManager::Instance();
  // The three ways to close are running out of time, the back key and HideTip. The next round's
  // ShowTip must work after each. In the first, the dropped tip must not lengthen the stay: the
  // toast is gone two seconds after it was shown.
  for (const Action& close :
       {Action([] { RunFrames(1s); }), Action([] { UI().HandleUIBackAction(); }), Action([&] { tips.HideTip(); })}) {
    tips.ShowTip("first");
    RunFrames(1s);
    tips.ShowTip("second");
    EXPECT_EQ(Toast(), "first");
    // The toast must let taps through to what lies under it.
    EXPECT_EQ(Scene::HitTest({}), nullptr);
    close();
    EXPECT_EQ(Toast(), "");
  }
}

TEST(TipBubble, FlipsAndSlidesIntoViewWhileItsArrowStaysOnTheTarget) {
  struct Case {
    Vec2 target;
    Bubble::Direction wish;
    bool above;
  };
  using enum Bubble::Direction;
  // In the middle the wish is granted. Near the bottom right there is no room below, so the bubble
  // goes above and slides left; near the top left it goes below and slides right.
  for (const Case& test : {Case{{0, 0}, Bottom, false}, {{330, -600}, Bottom, true}, {{-330, 600}, Top, false}}) {
    Node& target = Scene::Root().Add("target").SetPosition(test.target);
    auto* tip = UI().ShowPanel<Bubble>();
    tip->SetBasic({.BestDirection = test.wish, .TouchClose = true})
        .SetTextTip({.Text = "Reach level 20 to open this", .TextPath = Bubble::kPlainText})
        .SetTarget(target)
        .Apply();
    RunFrames(1s);
    const Rect box = tip->Find("bubble")->WorldRect();
    EXPECT_EQ(tip->Find("bubble")->Alpha(), 1);
    EXPECT_EQ(box.min.y > test.target.y, test.above);
    EXPECT_TRUE(Scene::Root().WorldRect().Grown(0.01f).Contains(box.min));
    EXPECT_TRUE(Scene::Root().WorldRect().Grown(0.01f).Contains(box.max));
    // The arrow is placed by the target, not by the bubble, which has slid away from it sideways.
    EXPECT_LT(Distance(tip->Find("arrow")->WorldPosition(), test.target), 0.01f);
    TapAt({});
    RunFrames(test.above ? 0.05s : 1s);  // Once, it is opened again before it has gone.
    EXPECT_EQ(tip->IsOpen(), test.above);
  }
}

TEST(TipBubble, PutsSeparatorsBetweenTheRewardsOfEachRowAndReusesItsItems) {
  // Seven rewards by threes make rows of 3, 3 and 1, with 2 + 2 + 0 = 4 separators. Two rewards do
  // not fill a row of five, and a limit of 0 means no limit: all four stand in one row.
  for (const auto [count, perRow, columns, separators] : {std::array{7, 3, 3, 4}, {2, 5, 2, 1}, {4, 0, 4, 3}}) {
    std::vector<Node*> items, between;
    auto* tip = UI().ShowPanel<Bubble>();
    tip->SetRewardTip({.RewardCount = count,
                       .MaxRewardCountOneRow = perRow,
                       .RewardPath = Bubble::kPlainReward,
                       .RewardCallBack = [&](int, Node& item) { items.push_back(&item); },
                       .RewardDecPath = Bubble::kPlainText,
                       .RewardDecCallBack = [&](int, Node& item) { between.push_back(&item); }});
    ASSERT_EQ(std::ssize(items), count);
    ASSERT_EQ(std::ssize(between), separators);
    EXPECT_EQ(std::ranges::count(items, items[0]->Position().y, [](Node* item) { return item->Position().y; }),
              columns);
    EXPECT_LT(Distance(between[0]->Position(), (items[0]->Position() + items[1]->Position()) / 2), 0.01f);
    tip->Close();
    RunFrames(1s);
    // The first case needs seven cells and the later ones fewer, so the number stays at seven as
    // long as cells are reused.
    EXPECT_EQ(Scene::Root().GetInChildren<kit::RewardCell>(true).size(), 7u);
  }
}

TEST(RedNotice, FollowsTheLeavesUnderItsPath) {
  const LogCapture log;
  auto& notices = NoticeManager::Instance();
  notices.Init();
  auto& dot = Scene::Root().Add<RedNotice>("dot");
  Node &first = Scene::Root().Add("first"), &second = Scene::Root().Add("second");
  dot.Bind(NoticeEnum::Home_Events);
  notices.BindUI(NoticeEnum::Home, first);
  EXPECT_FALSE(dot.IsNotice() || first.IsActive());

  notices.SetNotice("Home.Events.Activity.3.12.WaitClick", true, true);
  notices.SetNotice(NoticeEnum::Home_Events_Func, true);
  EXPECT_TRUE(dot.IsNotice() && first.IsActive());
  EXPECT_EQ(dot.Find<Label>("count")->GetText(), "2");
  // A path holds one bound node: binding `second` takes the place of `first`, which is switched
  // off.
  notices.BindUI(NoticeEnum::Home, second);
  EXPECT_TRUE(second.IsActive() && !first.IsActive());

  // Home has leaves under it, so its state can't be set directly: the call logs an error and
  // leaves the leaves as they were.
  notices.SetNotice(NoticeEnum::Home, false);
  EXPECT_EQ(log.Errors().size(), 1u);
  // Clears the one leaf under Activity; Home_Events_Func remains, so the count falls from 2 to 1.
  notices.ResetNode("Home.Events.Activity");
  EXPECT_EQ(dot.Find<Label>("count")->GetText(), "1");
  dot.Destroy();
  RunFrames();
  // The dot is destroyed while still bound, so Reset has to cope with a binding whose node is
  // gone.
  notices.Reset();
  EXPECT_FALSE(second.IsActive());
}

}  // namespace
