#include "economy/bag/ItemId.h"
#include "engine/scene/Scene.h"
#include "home/decoration/DecorationManager.h"
#include "home/decoration/StoryEventTriggers.h"
#include "home/decoration/StoryItemLockUI.h"
#include "home/decoration/StoryItemStageVisual.h"
#include "home/decoration/StorySceneVisual.h"
#include "puzzle/RulesFixture.h"
#include "resources/GameDynamicRes.h"
#include "support/EventCapture.h"
#include "support/Frames.h"
#include "support/LogCapture.h"
#include "ui/kit/Kit.h"
#include "ui/panel/UIManager.h"
#include "ui/widgets/Controls.h"

using namespace testing;

namespace {

/// The shipped scenes, with item 101 priced at 4.
class DecorationWidgets : public RulesFixture {
 protected:
  void SetUp() override {
    StartUp();
    UseRemoteValues(R"({"Story": {"scene_config": {"scene_order": {"1": 1}, "unlock_condition": {"101": 4}}}})");
    DecorationManager::Instance().TryReinit();
  }
  void TearDown() override {
    std::vector<std::string> errors = log_.Errors();
    std::erase_if(errors, [this](const std::string& error) {
      return std::ranges::any_of(allowed_, [&](const std::string& part) { return error.find(part) != error.npos; });
    });
    EXPECT_THAT(errors, IsEmpty());
  }

  static StoryItem* Item() { return DecorationManager::Instance().GetItem(101); }
  static void SetCrowns(int count) {
    Bag().ClearItem(ItemId::Crown, false);
    Bag().AddItem(ItemId::Crown, count, false);
  }
  static void Run(Seconds time) {
    for (Seconds run{}; run < time; run += Engine::kFrame) {
      UI().Update();
      RunFrames();
    }
  }
  static void Tap(const Node& node) { TapAt(node.WorldRect().Center()); }
  static StoryItemLockUI* OpenLock(PanelData data) {
    auto* panel = UI().ShowPanel<StoryItemLockUI>(std::move(data));
    Run(1s);
    return panel;
  }

  LogCapture log_;
  std::vector<std::string> allowed_;
  Node& stage_ = Scene::Root().Add("stage").Stretch();
};

TEST_F(DecorationWidgets, AStageShowsItsNumberOrItsBroomAndItsTick) {
  struct Case {
    bool isComplete, isBesom;
    bool number, besom, tick;
  };
  const Case cases[] = {{false, false, true, false, false},
                        {true, false, true, false, true},
                        {false, true, false, true, false},
                        {true, true, false, false, true}};
  auto& stage = stage_.Add<StoryItemStageVisual>("stage_visual");
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("complete {} besom {}", c.isComplete, c.isBesom));
    stage.Setup(7, c.isComplete, c.isBesom);
    EXPECT_EQ(stage.IdxText().GetText(), "7");
    EXPECT_EQ(stage.IdxText().IsActive(), c.number);
    EXPECT_EQ(stage.Besom().IsActive(), c.besom);
    EXPECT_EQ(stage.Complete().IsActive(), c.tick);
  }
  stage.Refresh(false);
  EXPECT_FALSE(stage.Complete().IsActive());
  stage.Refresh(true);
  EXPECT_TRUE(stage.Complete().IsActive());
}

TEST_F(DecorationWidgets, AStageCompletesWithItsTickAndSweepsItsBroomAwayBeforeTheEnd) {
  for (const bool isBesom : {true, false}) {
    SCOPED_TRACE(isBesom ? "a clean-up" : "a numbered stage");
    auto& stage = stage_.Add<StoryItemStageVisual>("stage_visual");
    stage.Setup(3, false, isBesom);
    Run(0.1s);
    int ended = 0;
    stage.PlayCompleteAnim([&] { ++ended; });
    EXPECT_TRUE(stage.Complete().IsActive());
    EXPECT_LT(stage.Complete().Alpha(), 1);
    Run(0.2s);
    EXPECT_EQ(ended, 0);
    if (isBesom) {
      Run(0.3s);
      // The tick is in; the broom is still sweeping.
      EXPECT_FLOAT_EQ(stage.Complete().Alpha(), 1);
      EXPECT_TRUE(stage.Besom().IsActive());
      EXPECT_EQ(ended, 0);
    }
    Run(1.5s);
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(stage.Complete().Alpha(), 1);
    EXPECT_FLOAT_EQ(stage.Complete().Scale().x, 1);
    EXPECT_FALSE(stage.Besom().IsActive());
    stage.Destroy();
    RunFrames();
  }
}

TEST_F(DecorationWidgets, TheLockCardSetsTheCrownsOwnedAgainstThePriceAndShrinksALongOne) {
  auto& card = stage_.Add<StoryItemLockVisual>("lock_card");
  SetCrowns(2);
  // What the level wins also bring, but no item is paid in it.
  Bag().AddItem(ItemId::Inspiration, 50, false);
  card.Setup(Item());
  EXPECT_EQ(card.ProgressText().GetText(), "2/4");
  EXPECT_EQ(card.IconImg().GetSprite(),
            Image(GameDynamicRes::GetGameWinImagePath(IconStyleManager::Instance().GetIconStyle() - 1)).GetSprite());
  EXPECT_NE(card.IconImg().GetSprite(), nullptr);
  EXPECT_TRUE(card.ProgressTextSizeFitter());
  EXPECT_EQ(card.ProgressText().Size(), Vec2{});

  // Seven characters still fit; eight shrink into the fixed box.
  for (const auto& [count, fitted] : {std::pair{12345, true}, {123456, false}}) {
    SetCrowns(count);
    card.RefreshView();
    EXPECT_EQ(card.ProgressTextSizeFitter(), fitted) << card.ProgressText().GetText();
    EXPECT_EQ(card.ProgressText().Size(), fitted ? Vec2{} : StoryItemLockVisual::kLongTextSize);
  }
}

TEST_F(DecorationWidgets, TheLockPopUpOpensOnlyWithItsArgumentsFirst) {
  const StoryItemLockUIArgs args{.item = Item()};
  const std::pair<std::string, PanelData> refused[] = {{"nothing", PanelData()},
                                                       {"an empty array", StoryItemLockUI::Data{}},
                                                       {"something else first", StoryItemLockUI::Data{7, args}},
                                                       {"the arguments bare", args}};
  for (const auto& [name, data] : refused) {
    SCOPED_TRACE(name);
    OpenLock(data);
    EXPECT_FALSE(UI().IsPanelShow<StoryItemLockUI>());
  }
  SetCrowns(1);
  auto* panel = OpenLock(StoryItemLockUI::Data{args, 7});
  ASSERT_TRUE(UI().IsPanelShow<StoryItemLockUI>());
  EXPECT_EQ(panel->Setting().Layer, PanelLayer::Pop);
  EXPECT_EQ(panel->Setting().Effect, PanelEffect::TiledBlack);
  EXPECT_EQ(panel->Find<Label>("title")->GetText(), Tr("decoration_item_rug"));
  EXPECT_EQ(panel->Find<StoryItemLockVisual>("lock_card")->ProgressText().GetText(), "1/4");
  EXPECT_EQ(panel->Find<kit::TextButton>("play")->GetLabel().GetText(),
            fmt::format("Level {0}", DPlayData::Instance().TopLevel()));
}

TEST_F(DecorationWidgets, EachButtonOfTheLockPopUpClosesItAndRunsItsOwnCallbackOnce) {
  for (const std::string_view button : {"close", "play"}) {
    SCOPED_TRACE(button);
    int toPlay = 0, closed = 0;
    auto* panel = OpenLock(StoryItemLockUI::Data{
        StoryItemLockUIArgs{.item = Item(), .onToPlay = [&] { ++toPlay; }, .onClose = [&] { ++closed; }}});
    ASSERT_TRUE(UI().IsPanelShow<StoryItemLockUI>());
    // The back key leaves it up.
    UI().HandleUIBackAction();
    Run(0.5s);
    EXPECT_TRUE(UI().IsPanelShow<StoryItemLockUI>());
    Node& target = *panel->Find(button);
    Tap(target);
    Tap(target);
    Run(1s);
    EXPECT_FALSE(UI().IsPanelShow<StoryItemLockUI>());
    EXPECT_EQ(toPlay, button == "play" ? 1 : 0);
    EXPECT_EQ(closed, button == "close" ? 1 : 0);
  }
}

}  // namespace
