#include "ui/panel/UIManager.h"

#include <gmock/gmock.h>

#include "engine/anim/Animator.h"
#include "engine/draw/Painter.h"
#include "engine/scene/Restless.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Particles.h"
#include "engine/widgets/Shape.h"
#include "platform/Random.h"
#include "support/Frames.h"
#include "support/HiddenWindow.h"
#include "ui/kit/Kit.h"
#include "ui/panel/EffectPanel.h"

namespace {

template <int>
class TestDialog : public UIPanel {
 public:
  bool AcceptNativeBackTrigger() override { return acceptsBack; }

  bool acceptsBack = true;
  int opens = 0, refreshes = 0, closes = 0;

 protected:
  void Build() override { kit::Dialog(*this, "Title"); }
  void OnOpen(const PanelData& data) override {
    ++opens;
    if (data.Or(false)) Close();
  }
  void OnOpenAgain() override { ++refreshes; }
  void OnClose(const PanelData&) override { ++closes; }
};

template <int>
class TestView : public UIPanel {
 public:
  bool IsBaseUI() const override { return true; }
};

// Asks for its own close while it opens, then has another panel do the same and lets a frame pass before it is
// tracked itself.
class Impatient : public UIPanel {
 protected:
  void Build() override { kit::Dialog(*this, "Title"); }
  void OnOpen(const PanelData&) override;
};

// A screen with what moves by itself: a card that floats, a disc that turns in steps, and falling leaves.
class Lively : public UIPanel {
 public:
  bool IsBaseUI() const override { return true; }

  Node *card = nullptr, *disc = nullptr, *boat = nullptr;
  engine::Particles* leaves = nullptr;
  int steps = 0;
  float turn = 0;

 protected:
  void Build() override {
    Add<Shape>("backdrop", ShapeStyle{.fill = Color::Hex(0x204030)}).Stretch();
    // The card floats as a picture of it, shifted by whole pixels.
    card = &Add<Shape>("card", ShapeStyle{.fill = Color::Hex(0x3060a0), .radius = 20}).Sized(400, 300).SetMoving(true);
    kit::Hover(*card, 10, 10);
    disc = &Add<Shape>("disc", ShapeStyle{.fill = Color::Hex(0xe0a020), .radius = 50}).Sized(100, 100);
    disc->AddComponent<engine::Restless>();
    Tween::Number(disc, 0, 360, 4s, [this](float degrees) {
      if (const float step = std::round(degrees / 6) * 6; step != turn) ++steps, turn = step;
    }).SetLoops(-1);
    // The boat bobs on a clip played over and over, which its animator owns.
    boat = &Add<Shape>("boat", ShapeStyle{.fill = Color::Hex(0xa03060), .radius = 30}).Sized(120, 60);
    boat->AddComponent<engine::Restless>();
    engine::AddClip(*boat, "bob", [this](Tween clip) {
      clip.Append(Tween::Shift(*boat, {0, 20}, 0.5s)).Append(Tween::Shift(*boat, {}, 0.5s));
    });
    engine::LoopClip(*boat, "bob");
    leaves = &Add<engine::Particles>("leaves", engine::ParticleStyle{.rate = 20, .speed = {50, 50}});
    leaves->Sized(300, 300);
  }
};

// A dialog over a sunburst that turns in steps, and a veil of its own in a mask that fades in and out.
class Sunny : public UIPanel {
 public:
  Node* mask = nullptr;

 protected:
  void Build() override {
    mask = &Add("mask");
    kit::Veil(*mask);
    kit::Rays(*this, 900);
    kit::Dialog(*this, "Title");
  }
};

using First = TestDialog<1>;
using Second = TestDialog<2>;
using Stacking = TestDialog<3>;
using Lower = TestDialog<4>;
using FuncView = TestView<1>;
using TopView = TestView<2>;
REGISTER_PANEL(First, PanelLayer::Pop, PanelEffect::TiledBlack);
REGISTER_PANEL(Second, PanelLayer::Pop, PanelEffect::Black);
REGISTER_PANEL(Stacking, PanelLayer::Pop, PanelEffect::TiledBlack, false);
REGISTER_PANEL(Lower, PanelLayer::PopFunc, PanelEffect::TiledBlack);
REGISTER_PANEL(FuncView, PanelLayer::Func);
REGISTER_PANEL(TopView, PanelLayer::Top);
REGISTER_PANEL(Impatient, PanelLayer::Pop, PanelEffect::None);
REGISTER_PANEL(Lively, PanelLayer::Func);
REGISTER_PANEL(Sunny, PanelLayer::Pop, PanelEffect::None);

void Impatient::OnOpen(const PanelData&) {
  Close();
  UI().ShowPanel<Lower>(/*closes itself while opening*/ true);
  UI().Update();
}

std::string Settled() {
  for (int frame = 0; frame < 60; ++frame) {
    UI().Update();
    RunFrames();
  }
  std::string names;
  for (const UIPanel* panel : UI().OpenPanels())
    names += panel->PanelName() + (panel->IsCanClickUI() ? " " : "(blocked) ");
  return names;
}

/// The manager lives as long as the process: each test closes what it left open, so that the next starts with none.
struct UIManager : testing::Test {
  ~UIManager() override {
    for (UIPanel* panel : UI().OpenPanels()) panel->Close();
    Settled();
  }
};

TEST_F(UIManager, APanelClosesThoseItCoversInItsLayerAndAViewTheOtherViews) {
  UI().ShowPanel<FuncView>();
  UI().ShowPanel<Lower>();
  EXPECT_FALSE(UI().ShowPanel<First>()->IsCanClickUI());
  UI().ShowPanel<Stacking>();
  EXPECT_EQ(Settled(), "FuncView Lower First Stacking ");
  EXPECT_EQ(UI().ShowPanel<First>()->refreshes, 1);

  UI().ShowPanel<Second>();
  UI().ShowPanel<TopView>();
  EXPECT_EQ(Settled(), "Lower Second TopView ");
  EXPECT_EQ(UI().WillHideViewName() + "_" + UI().WillShowViewName(), "FuncView_TopView");
  EXPECT_TRUE(UI().IsLayerCurrentPanel<Second>());
}

TEST_F(UIManager, ARefusedBackKeyPassesDownAndOneBackdropIsHandedOn) {
  auto* lower = UI().ShowPanel<Lower>();
  auto* upper = UI().ShowPanel<First>();
  EffectPanel* backdrop = upper->GetEffectPanel();
  EXPECT_EQ(backdrop->Parent(), upper->Parent());
  upper->Close();
  EXPECT_EQ(Settled(), "Lower ");
  EXPECT_EQ(backdrop->Parent(), lower->Parent());
  EXPECT_LT(backdrop->SiblingIndex(), lower->SiblingIndex());

  UI().ShowPanel<First>()->acceptsBack = false;
  UI().HandleUIBackAction();
  EXPECT_EQ(Settled(), "First ");
}

TEST_F(UIManager, AReopenedPanelIsNotMistakenForItsOldSelf) {
  auto* panel = UI().ShowPanel<First>();
  // The manager keeps a closed panel for its next opening, an earlier test's too.
  const auto counted = std::pair(panel->opens, panel->closes);
  Settled();
  panel->Close();
  EXPECT_EQ(UI().ShowPanel<First>(), panel);
  EXPECT_EQ(Settled(), "First ");
  EXPECT_EQ(std::pair(panel->opens - counted.first, panel->closes - counted.second), std::pair(1, 1));

  UI().ShowPanel<Lower>(/*closes itself while opening*/ true);
  EXPECT_EQ(Settled(), "First ");
}

TEST_F(UIManager, AnUntrackedPanelKeepsItsPlaceFirstInTheCloseRetries) {
  UI().ShowPanel<Impatient>();
  UI().Update();
  RunFrames(Seconds(1));
  std::string open;
  for (const UIPanel* panel : UI().OpenPanels()) open += panel->PanelName() + " ";
  EXPECT_EQ(open, "Lower ");
  EXPECT_EQ(Settled(), "");
}

TEST_F(UIManager, NoOrderOfOpensAndClosesLeavesClicksBlocked) {
  const std::type_index types[] = {typeid(First), typeid(Second), typeid(Stacking), typeid(Lower)};
  RandomSource random(5);
  for (int round = 0; round < 100; ++round) {
    for (int move = 0; move < 12; ++move) {
      const std::type_index type = types[random.Range(0, 4)];
      random.Range(0, 2) ? void(UI().ShowPanel(type)) : UI().HidePanel(UI().GetPanel(type));
      if (random.Range(0, 2)) RunFrames(Seconds(random.Range(0.0f, 0.2f)));
    }
    ASSERT_THAT(Settled(), Not(testing::HasSubstr("blocked")));
    if (const auto open = UI().OpenPanels(); !open.empty())
      ASSERT_TRUE(Scene::HitTest({0, 75})->IsWithin(*open.back()));
    for (UIPanel* panel : UI().OpenPanels()) panel->Close();
    ASSERT_EQ(Settled(), "");
    ASSERT_EQ(Scene::HitTest({}), nullptr);
  }
}

TEST_F(UIManager, WhatMovesByItselfUnderAWholeVeilStandsStillAndGoesOnAsTheVeilLeaves) {
  // The game runs the screen manager's update once a frame.
  const auto run = [](Seconds time) {
    for (; time > 0s; time -= engine::Engine::kFrame) {
      UI().Update();
      RunFrames();
    }
  };
  auto* screen = UI().ShowPanel<Lively>();
  run(1s);
  // What changes from frame to frame: the card's float, the disc's steps and the boat's bob.
  struct Pose {
    float lift;
    int steps;
    float bob;
    bool operator==(const Pose&) const = default;
  };
  const auto pose = [&] { return Pose{screen->card->Offset().y, screen->steps, screen->boat->Offset().y}; };
  const auto changes = [&](Seconds time) {
    int changed = 0;
    for (Pose last = pose(); time > 0s; time -= engine::Engine::kFrame) {
      run(engine::Engine::kFrame);
      changed += !(pose() == last);
      last = pose();
    }
    return changed;
  };
  EXPECT_GT(changes(1s), 10);

  UIPanel* pop = UI().ShowPanel<First>();
  run(0.7s);
  ASSERT_TRUE(pop->IsVeiledWhole());
  const Pose held = pose();
  EXPECT_EQ(changes(1s), 0);
  EXPECT_EQ(pose(), held);

  // As the veil begins to leave, the motion goes on from where it stood.
  pop->Close();
  run(engine::Engine::kFrame);
  EXPECT_NEAR(screen->card->Offset().y, held.lift, 1.01f);
  EXPECT_LE(screen->steps - held.steps, 1);
  EXPECT_NEAR(screen->boat->Offset().y, held.bob, 1.01f);
  EXPECT_GT(changes(1s), 10);
  screen->Close();
  run(1s);
}

TEST_F(UIManager, AScreenHeldUnderAWholeVeilIsDrawnIntoOnePictureWithWhatLiesAroundIt) {
  HiddenWindow window{540, 960};
  ASSERT_TRUE(window.Renderer()) << SDL_GetError();
  Painter painter{window.Renderer()};
  // A window that keeps its pixels: each frame draws over just those that change.
  painter.SetWindowKept(true);
  const auto shaded = [&](Seconds time) {
    painter.TakeCounts();
    int frames = 0;
    for (; time > 0s; time -= engine::Engine::kFrame, ++frames) {
      UI().Update();
      RunFrames();
      painter.BeginFrame();
      Scene::Draw(painter);
      painter.Present(kBlack);
      painter.EndFrame();
    }
    return painter.TakeCounts().shaded / frames / (540.0 * 960);
  };
  auto* screen = UI().ShowPanel<Lively>();
  shaded(1s);
  auto* pop = UI().ShowPanel<Sunny>();
  pop->mask->SetAlpha(0.9f);
  shaded(0.5s);
  EXPECT_FALSE(pop->IsVeiledWhole());
  pop->mask->SetAlpha(1);
  shaded(1s);
  ASSERT_TRUE(pop->IsVeiledWhole());
  // Each step of the sunburst redraws its disc over one picture of the veil and all that lies under it: 0.33 windows
  // a frame, where the floating card, the backdrop and the veil drawn apart come to 0.48.
  EXPECT_LT(shaded(2s), 0.40);
  pop->Close();
  screen->Close();
  shaded(1s);
}

}  // namespace
