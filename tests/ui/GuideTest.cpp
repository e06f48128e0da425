/*
 * Puts guides over buttons and screens, taps or presses the back key, and reads from a log which
 * handlers ran and in what order. The fixture offers two buttons on a stage below the panels, and
 * `Note` makes callbacks that write to the same log, so one string shows a button's own click and
 * the guide's callback in sequence. Frames are run between the steps because fades, closing and
 * the guide's watch on its target take time. Panels declared here stand for a guided screen and
 * for what may come over it.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "support/Frames.h"
#include "ui/guide/BtnGuideUI.h"
#include "ui/guide/GuidePanelTool.h"
#include "ui/kit/Kit.h"

namespace {

/// A screen with a control to guide to, and a pop-up that may come over it.
struct GuidedScreen : UIPanel {
  // The button's handler does nothing, so the log of a test on this screen holds what the guide
  // called and no click.
  void Build() override {
    claim = &kit::Button(*this, "claim", kit::Green, "Claim", [] {});
    claim->At(0, -550);
  }
  Button* claim = nullptr;
};
struct LatePopUp : UIPanel {
  // The veil covers the whole screen, guided control included, so the pop-up has to be answered
  // before the guide can go on.
  void Build() override {
    kit::Veil(*this);
    ok = &kit::Button(*this, "ok", kit::Blue, "OK", [this] { Close(); });
  }
  Button* ok = nullptr;
};
/// Leaves the control in sight, over a backdrop that takes its taps.
struct LateDialog : UIPanel {
  void Build() override { kit::Dialog(*this, "Title"); }
};
/// Takes no taps, as a toast.
struct LateToast : UIPanel {
  void Build() override { kit::Text(*this, "text", "Saved", kit::Headline(36), 400); }
};
REGISTER_PANEL(GuidedScreen, PanelLayer::Func);
REGISTER_PANEL(LatePopUp, PanelLayer::Pop, PanelEffect::None);
REGISTER_PANEL(LateDialog, PanelLayer::Pop, PanelEffect::TiledBlack);
// On the top layer and without pausing what it covers, so the screen below it stays live.
REGISTER_PANEL(LateToast, .Layer = PanelLayer::Top, .PauseCoverPanel = false);

class GuideTest : public testing::Test {
 protected:
  // The size is set first, so that the positions used in the tests mean the same place in each of
  // them.
  void SetUp() override {
    Screen::Resize(Screen::kDesignSize);
    UI().Init();
    // Under the panels. What a test adds goes here, and goes with the test: one left behind would take the next
    // test's taps at the same places, and call back into a fixture that is gone.
    stage_ = &Scene::Root().Add("stage").Stretch().SetSiblingIndex(0);
    target_ = &stage_->Add<Button>("target");
    target_->Sized(100, 80).At(100, 200);
    // Each click adds its own word, so a tap taken twice shows as a repeated word and a swallowed
    // one as a missing word.
    target_->OnClick.Add(nullptr, [this] { log_ += "target "; });
    other_ = &stage_->Add<Button>("other");
    other_->Sized(100, 80).At(-100, 200);
    other_->OnClick.Add(nullptr, [this] { log_ += "other "; });
  }
  void TearDown() override { stage_->Destroy(); }

  // The text is copied into the action, which may run long after the call; the fixture must
  // outlive it, as it writes to `log_`.
  Action Note(std::string text) {
    return [this, text] { log_ += text + " "; };
  }

  Node* stage_ = nullptr;
  Button *target_ = nullptr, *other_ = nullptr;
  std::string log_;
};

TEST_F(GuideTest, OnlyTheLatestTargetCanBeTappedAndItsCallbackWaitsForTheFade) {
  auto& overlay = *UI().ShowPanel<GuidePanelTool>();
  // Replaced at once by the guide below, so "first" must not turn up in the log.
  overlay.Guide(other_, {.clickCallBack = Note("first")});
  EXPECT_TRUE(overlay.Guide(target_, {.clickCallBack = Note("second")}));
  RunFrames(1s);
  TapAt(target_->WorldPosition());
  // The second tap falls while the guide is fading and must not press the button again. "second"
  // is missing from the log until the fade is over.
  TapAt(target_->WorldPosition());
  EXPECT_EQ(log_, "target ");
  RunFrames(1s);
  EXPECT_EQ(log_, "target second ");
  EXPECT_FALSE(overlay.IsOpen());
}

TEST_F(GuideTest, AGuideIsLeftForLaterByATapBesideItsControlOrTheBackKey) {
  for (const bool byBackKey : {false, true}) {
    SCOPED_TRACE(byBackKey);
    auto& overlay = *UI().ShowPanel<GuidePanelTool>();
    overlay.Guide(target_, {.clickCallBack = Note("guided"), .onLeave = Note("left")});
    RunFrames(1s);
    // The tap beside it reaches nothing under the veil, and the guided control's callback never runs.
    byBackKey ? UI().HandleUIBackAction() : TapAt(other_->WorldPosition());
    RunFrames(1s);
    EXPECT_EQ(log_, "left ");
    EXPECT_FALSE(overlay.IsOpen());
    // With the guide gone the control works as usual: its click is logged and the old callback
    // isn't.
    TapAt(target_->WorldPosition());
    RunFrames(1s);
    EXPECT_EQ(log_, "left target ");
    // Both rounds use one fixture, so the log is emptied for the next.
    log_.clear();
  }
}

TEST_F(GuideTest, AGuideThatOnlyTellsEndsByATapAnywhereOrTheBackKey) {
  auto& overlay = *UI().ShowPanel<GuidePanelTool>();
  // Without a way out, taps beside and the back key change nothing.
  overlay.Guide(nullptr, {.subTargets = {other_}});
  RunFrames(1s);
  UI().HandleUIBackAction();
  TapAt(other_->WorldPosition());
  TapAt({0, 0});
  RunFrames(1s);
  EXPECT_TRUE(overlay.IsOpen());
  EXPECT_EQ(log_, "");

  int dismissed = 0;
  overlay.Guide(nullptr, {.subTargets = {other_}, .onDismiss = [&] { ++dismissed; }});
  RunFrames(1s);
  TapAt(other_->WorldPosition());
  TapAt({0, 0});
  UI().HandleUIBackAction();
  // Two taps and one back key make three calls. `onDismiss` doesn't close the guide by itself,
  // which is why the later ones still count and the test closes it.
  EXPECT_EQ(dismissed, 3);
  EXPECT_EQ(log_, "");
  overlay.Close();
}

TEST_F(GuideTest, ACallbackCanBeginTheNextGuide) {
  auto& overlay = *UI().ShowPanel<GuidePanelTool>();
  // Runs after the fade of the first guide, when the same panel is asked to guide again. That
  // closing must not take the new guide with it.
  overlay.Guide(target_, {.clickCallBack = [&] { UI().ShowPanel<GuidePanelTool>()->Guide(other_); }});
  for (const Node* button : {target_, other_}) {
    // In the second round this second covers both the fade and the start of the next guide;
    // without it the tap would come before `other_` is guided to.
    RunFrames(1s);
    ASSERT_TRUE(overlay.IsGuiding());
    TapAt(button->WorldPosition());
  }
  RunFrames(1s);
  EXPECT_EQ(log_, "target other ");
  EXPECT_FALSE(overlay.IsOpen());
}

TEST_F(GuideTest, AGuideClosedByItsOwnerAsItsTargetIsTappedStillCloses) {
  // The target's own handler hides the guide before the guide hears the tap, as a button that opens a pop-up does.
  auto& overlay = *UI().ShowPanel<GuidePanelTool>();
  Button& opener = stage_->Add<Button>("opener");
  opener.Sized(100, 80).At(0, -200);
  opener.OnClick.Add(nullptr, [&] { UI().HidePanel(&overlay); });
  RunFrames(1s);
  overlay.Guide(&opener, {.clickCallBack = Note("guided")});
  RunFrames(1s);
  TapAt(opener.WorldPosition());
  RunFrames(1s);
  EXPECT_FALSE(overlay.IsOpen());
  // The tap counts as having followed the guide although the guide was already hidden, so its
  // callback still runs, and once.
  EXPECT_EQ(log_, "guided ");
}

TEST_F(GuideTest, AGuideWhoseTargetIsGoneWithItsScreenCloses) {
  // A hidden target and a destroyed one are different cases: the first still exists but can't be
  // tapped, the second leaves nothing to ask.
  for (const bool destroyed : {false, true}) {
    auto& overlay = *UI().ShowPanel<GuidePanelTool>();
    Node& screen = stage_->Add("screen");
    Button& target = screen.Add<Button>("target");
    target.Sized(100, 80).At(0, -200);
    RunFrames(1s);
    overlay.Guide(&target, {.clickCallBack = Note("guided")});
    RunFrames(1s);
    EXPECT_TRUE(overlay.IsOpen()) << "a guide stays while its target is there";
    if (destroyed) {
      screen.Destroy();
    } else {
      screen.SetActive(false);
    }
    RunFrames(1s);
    EXPECT_FALSE(overlay.IsOpen()) << destroyed;
    // Closing because the target went is not an answer, so the callback must not run.
    EXPECT_EQ(log_, "") << "nobody tapped it";
  }
}

TEST_F(GuideTest, APopUpOverTheGuidedScreenCanBeAnsweredAndTheGuideComesBack) {
  enum class Answer { TapOnIt, TapOnOneThatWasThereFirst, BackKey, BackKeyToADialogOverItsBackdrop };
  using enum Answer;
  for (const Answer answer : {TapOnIt, TapOnOneThatWasThereFirst, BackKey, BackKeyToADialogOverItsBackdrop}) {
    SCOPED_TRACE(static_cast<int>(answer));
    auto& screen = *UI().ShowPanel<GuidedScreen>();
    RunFrames(1s);
    const auto openPopUp = [&] {
      // The two panel types share no pointer type by themselves; casting one to the base lets the
      // conditional convert the other.
      return answer == BackKeyToADialogOverItsBackdrop ? static_cast<UIPanel*>(UI().ShowPanel<LateDialog>())
                                                       : UI().ShowPanel<LatePopUp>();
    };
    // Opened before the guide in one case and after it in the others, since the order decides
    // which lies on top at first. Either way the pop-up must take the answer.
    UIPanel* popUp = answer == TapOnOneThatWasThereFirst ? openPopUp() : nullptr;
    auto& overlay = *UI().ShowPanel<GuidePanelTool>();
    overlay.Guide(screen.claim, {.clickCallBack = Note("guided")});
    if (!popUp) popUp = openPopUp();
    RunFrames(1s);
    if (answer == TapOnIt || answer == TapOnOneThatWasThereFirst) {
      // The cast holds because both answers by tap open a `LatePopUp`; the dialog is used with the
      // back key alone.
      TapAt(static_cast<LatePopUp*>(popUp)->ok->WorldPosition());
    } else {
      UI().HandleUIBackAction();
    }
    RunFrames(1s);
    EXPECT_FALSE(popUp->IsOpen());
    // The answer closed the pop-up and not the guide: a back key that also reached the guide would
    // have ended it here.
    ASSERT_TRUE(overlay.IsGuiding());
    TapAt(screen.claim->WorldPosition());
    RunFrames(1s);
    EXPECT_EQ(log_, "guided ");
    EXPECT_FALSE(overlay.IsOpen());
    screen.Close();
    RunFrames(1s);
    log_.clear();
  }
}

TEST_F(GuideTest, AControlSlidOffTheScreenLeavesTheScreenFreeUntilItIsBack) {
  auto& overlay = *UI().ShowPanel<GuidePanelTool>();
  overlay.Guide(target_, {.clickCallBack = Note("guided")});
  // A whole screen width to the right, so no part of the button is in sight. The guide stays but
  // lets taps through, and `other_` can be pressed.
  target_->At(Screen::Size().x, 200);
  RunFrames(1s);
  TapAt(other_->WorldPosition());
  target_->At(100, 200);
  RunFrames(1s);
  TapAt(target_->WorldPosition());
  RunFrames(1s);
  EXPECT_EQ(log_, "other target guided ");
}

TEST_F(GuideTest, AControlScrolledOutOfItsListLeavesTheScreenFreeUntilItIsBack) {
  // The clip is what hides the row. The box reaches 100 above its centre, while the row at 200
  // begins at 160. Its world height is then -200 + 200 = 0, well on the screen, so a test of the
  // screen's bounds alone would miss it.
  Node& list = stage_->Add("list").Sized(300, 200).At(100, -200).SetClip(true);
  auto& row = list.Add<Button>("row");
  row.Sized(100, 80).At(0, 0);
  row.OnClick.Add(nullptr, Note("row"));
  auto& overlay = *UI().ShowPanel<GuidePanelTool>();
  overlay.Guide(&row, {.clickCallBack = Note("guided")});
  row.At(0, 200);  // above the list's box, and still on the screen
  RunFrames(1s);
  TapAt(other_->WorldPosition());
  row.At(0, 0);
  RunFrames(1s);
  TapAt(row.WorldPosition());
  RunFrames(1s);
  EXPECT_EQ(log_, "other row guided ");
}

TEST_F(GuideTest, AToastOverTheGuidedScreenLeavesTheGuideAsItIs) {
  auto& screen = *UI().ShowPanel<GuidedScreen>();
  RunFrames(1s);
  auto& overlay = *UI().ShowPanel<GuidePanelTool>();
  overlay.Guide(screen.claim, {.clickCallBack = Note("guided")});
  UI().ShowPanel<LateToast>();
  RunFrames(1s);
  TapAt(screen.claim->WorldPosition());
  RunFrames(1s);
  // The tap reaches the guided control through the toast, and the guide ends as if nothing had
  // come over it.
  EXPECT_EQ(log_, "guided ");
}

TEST_F(GuideTest, AnAnimatedTargetIsBorrowedAndPutBack) {
  // Index 1 places it between the two buttons. Merely added back at the end it would get 2, so the
  // last check proves that its old place was remembered.
  Node& figure = stage_->Add("figure").Sized(40, 60).At(30, 40).SetSiblingIndex(1);
  figure.AddComponent<Animator>();
  auto& overlay = *UI().ShowPanel<GuidePanelTool>();
  // An animated node is moved into the overlay itself while it is guided to, so its parent is not
  // the stage until the guide closes.
  EXPECT_FALSE(overlay.Guide(&figure));
  EXPECT_TRUE(figure.IsWithin(overlay));

  overlay.TipWithArrow().SetArrowTarget(figure, GuidePanelTipWithArrow::ArrowDirection::Bot).SetArrowOffset(12.5f, 50);
  const Node& arrow = *overlay.TipWithArrow().Find("arrow");
  // x is 30 + 12.5. y starts at the figure's centre, 40, and adds half its height, 30, half the
  // arrow's, and the offset of 50, so the arrow stands clear above it.
  EXPECT_LT(Distance(arrow.WorldPosition(), {42.5f, 40 + 30 + arrow.Size().y / 2 + 50}), 0.01f);

  overlay.Close();
  RunFrames(1s);
  EXPECT_EQ(figure.Parent(), stage_);
  EXPECT_EQ(figure.SiblingIndex(), 1);
}

TEST_F(GuideTest, TheSimpleToolLiftsItsButtonUntilItEnds) {
  GuideTool::Instance();
  RunFrames(0.1s);
  GuideTool::Instance()->StartGuide(target_, nullptr, Note("done"), {}, true, true);
  // Swallowed while the guide runs: "other" is missing from the log.
  TapAt(other_->WorldPosition());
  TapAt(target_->WorldPosition());
  RunFrames(0.2s);
  EXPECT_EQ(log_, "target done ");
  GuideTool::Instance()->EndGuide();
  // The lift is a sorting of the button's own. It has to be gone after `EndGuide`, or the button
  // would keep being drawn apart from its neighbours.
  EXPECT_FALSE(target_->OwnSorting());
}

TEST_F(GuideTest, AButtonGuideWithoutArgumentsClosesItself) {
  // Without arguments there is no arrow, text or handler to close it by, so it must not stay open
  // and block the screen.
  UI().ShowPanel<BtnGuideUI>();
  UI().Update();
  RunFrames(1s);
  EXPECT_FALSE(UI().IsPanelShow<BtnGuideUI>());
}

}  // namespace
