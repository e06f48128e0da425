/*
 * Plays the reward screens, fly effects and coin counters frame by frame and taps them as a player
 * would. Most of it turns on one rule: the bag is credited first and silently, and a counter shows
 * the bag's count less what is still on its way, catching up when the reward lands. The waits in
 * the tests are chosen around the flight times, so a changed duration in a screen or in PathFor
 * can move a check to the wrong side of a landing. Many taps are doubled to show that the second
 * one does nothing.
 */
#include "config/ItemId.h"
#include "config/tables/ItemTables.h"
#include "core/EventCenter.h"
#include "core/EventKeys.h"
#include "economy/counters/ButtonShop.h"
#include "economy/counters/CoinFlyManager.h"
#include "economy/counters/FlyCoinsAni.h"
#include "economy/counters/ShopBtnBase.h"
#include "economy/counters/ShopBtnGroup.h"
#include "economy/rewards/BoxFlyPop.h"
#include "economy/rewards/GiftBox.h"
#include "economy/rewards/GiftBoxSpine.h"
#include "economy/rewards/HintDisplay.h"
#include "economy/rewards/OpenGiftBoxUI.h"
#include "economy/rewards/RewardArrivals.h"
#include "economy/rewards/RewardReceivePanel.h"
#include "engine/scene/Scene.h"
#include "level/complete/GiftOpenPop.h"
#include "level/complete/QualityStar.h"
#include "puzzle/RulesFixture.h"
#include "resources/sound/SoundManager.h"
#include "resources/tweengraph/TweenGraphView.h"
#include "support/Frames.h"
#include "support/LogCapture.h"
#include "ui/fly/FlyEffects.h"
#include "ui/fly/FlyItemUI.h"
#include "ui/fly/FlyWidgets.h"
#include "ui/kit/Kit.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Kind = OpenGiftBoxItemType;

// Common ground for the screen tests. It is an Owner so that `this` can be handed over with
// callbacks, and a test fails in TearDown if an error was logged that it did not capture for
// itself.
class RewardScreens : public RulesFixture, public Owner {
 protected:
  void SetUp() override { StartUp(); }
  void TearDown() override { EXPECT_THAT(log_.Errors(), IsEmpty()); }

  // Advances the panels and the engine together, one frame at a time. The loop stops at the first
  // frame that reaches `time`, so a wait is rounded up to a whole frame.
  static void Run(Seconds time) {
    for (Seconds run{}; run < time; run += Engine::kFrame) {
      UI().Update();
      RunFrames();
    }
  }
  /// Through hit testing, so a blocked control does nothing.
  static void Tap(const Node& panel, std::string_view name) { TapAt(panel.Find(name)->WorldRect().Center()); }
  static std::string Shown(const Node& panel, std::string_view counter) {
    return panel.Find<kit::Counter>(counter)->GetLabel().GetText();
  }
  // The labels come in the order of the node tree, which lets the tests check the order of the
  // rewards as well as their amounts.
  static std::vector<std::string> Amounts(Node& panel) {
    std::vector<std::string> texts;
    for (const HintDisplay* display : panel.GetInChildren<HintDisplay>())
      texts.push_back(display->GetLabel().GetText());
    return texts;
  }
  /// A path for `item`, from a corner.
  MoveByPath* PathFor(Node& item) {
    auto& path = stage_.Add("path").AddComponent<MoveByPath>();
    path.pfItem = &item;
    path.param.SetPath({{-300, 500}, {0, 0}});
    // The waits in the tests build on this half second: a box sent along the path lands at 0.5 s.
    path.param.pathTime = 0.5s;
    return &path;
  }

  // Declared before stage_, so it is already listening when the stage is built.
  LogCapture log_;
  Node& stage_ = Scene::Root().Add("stage").Stretch();
};

TEST(Counters, LargeCountsAreCutToThreeDigitsAndAUnit) {
  // Digits are cut off and never rounded up: 12'399 gives 12.3K, and 999'999 stays 999K instead of
  // turning into 1000K. Shortening starts at 10'000, and M is the largest unit, so the highest int
  // reads 2147M.
  const std::pair<int, const char*> cases[] = {{9999, "9999"},          {10'000, "10K"},   {12'399, "12.3K"},
                                               {999'999, "999K"},       {1'000'000, "1M"}, {1'239'999, "1.23M"},
                                               {2'147'483'647, "2147M"}};
  for (const auto& [count, text] : cases) EXPECT_EQ(ShopBtnBase::UnitConversion(count), text);
}

TEST(FlyEffects, TheArcBendsToTheSideAskedFor) {
  EXPECT_NEAR(UITools::GetBezierPath({0, 0}, {100, 0}, 20, true)[2].y, 18.2, 0.01);
  EXPECT_NEAR(UITools::GetBezierPath({0, 0}, {100, 0}, 20, false)[2].y, -18.2, 0.01);
  // With both ends at one point there is no direction to bend away from, and the point must come
  // back unchanged.
  EXPECT_EQ(UITools::GetBezierPath({5, 5}, {5, 5}, 20, true)[2], (Vec2{5, 5}));
}

TEST_F(RewardScreens, AGroupArrivesOneByOneAndGoesBackToItsPool) {
  std::vector<bool> arrivals;
  const auto param = UITools::GetParamFlyEffect(FlyEffectType::Coin, 10, {{0, 0}, {}, {200, 500}});
  UITools::FlyEffectByGroup(this, stage_, 1s, param, [&](bool isLast) { arrivals.push_back(isLast); });
  Run(1.75s);
  // At 1.75 s the last coin is still in the air; the next 0.1 s brings it in.
  EXPECT_EQ(std::ranges::count(arrivals, true), 0);
  Run(0.1s);
  // One call for each of the ten coins, with the flag raised on the tenth alone.
  EXPECT_THAT(arrivals, ElementsAre(0, 0, 0, 0, 0, 0, 0, 0, 0, 1));
  EXPECT_EQ(stage_.ChildCount(), 0);
}

TEST_F(RewardScreens, ASilentGrantReachesACounterWithItsCoinsAndTheLayerClosesAfterTheLastFly) {
  auto& counters = stage_.Add<ShopBtnGroup>("counters");
  auto& flies = CoinFlyManager::Instance();
  Bag().AddItem(ItemId::Coin, 100, true);
  // The last argument decides whether counters are told. They are not told of these 50, so the
  // counter stays at 100 until the coins land.
  Bag().AddItem(ItemId::Coin, 50, false);
  EXPECT_EQ(Shown(counters, "coins"), "100");

  int completed = 0;
  flies.FlyIcon(this, 5, {}, 50, counters.CoinBtn(), 0.5s, {}, [&] { ++completed; });
  flies.FlyIcon(this, 1, {}, 0, counters.DiamondBtn(), 2s, {}, [&] { ++completed; });
  // A flight of no icons to no button must neither fail nor keep the layer open.
  flies.FlyIcon(this, 0, {}, 0, nullptr, 1s, {}, {});
  // Long enough for the coins' 0.5 s flight but not for the diamond's 2 s, so the layer has to be
  // open still.
  Run(1.2s);
  EXPECT_EQ(Shown(counters, "coins"), "150");
  EXPECT_TRUE(UI().IsPanelShow<CoinFlyLayer>());
  Run(1.2s);
  EXPECT_EQ(completed, 2);
  EXPECT_FALSE(UI().IsPanelShow<CoinFlyLayer>());

  // An empty list of icons must not open the layer at all.
  flies.FlyIcon(this, {}, 1s, {});
  EXPECT_FALSE(UI().IsPanelShow<CoinFlyLayer>());

  // Takes the error expected below, which would otherwise reach the fixture's log and fail
  // TearDown.
  const LogCapture withoutLevel;
  Image& coin = stage_.Add<Image>("coin", "Kit/coin");
  flies.FlyIcon(this, {{&coin, IconItem::IconType::Gold}}, 1s, [&] { ++completed; });
  Run(1.2s);
  EXPECT_FALSE(UI().IsPanelShow<CoinFlyLayer>());
  // The callback of the refused flight is not run, so the count stays at 2.
  EXPECT_EQ(completed, 2);
  EXPECT_THAT(withoutLevel.Errors(), ElementsAre(testing::HasSubstr("no level screen")));
}

TEST_F(RewardScreens, ABurstOfCoinsTellsHowLongItsLandingTakes) {
  int landed = 0;
  Seconds promised{}, first{}, last{};
  // Time is taken from the frame count, so the measured span does not depend on how fast the test
  // runs.
  const auto now = [] { return Engine::kFrame * Time::FrameCount(); };
  const auto onStart = [&](Seconds untilLast) { promised = untilLast, first = now(); };
  stage_.Add<FlyCoinsAni>("burst", FlyCoinsAni::Settings{.itemCount = 6})
      .OnFly(
          this, {200, 600}, onStart, [&] { ++landed; }, [&] { last = now(); });
  Run(3s);
  EXPECT_EQ(landed, 6);
  EXPECT_GT(promised, 0s);
  // The time promised at the start has to match the span up to the final callback, give or take
  // about a frame or two.
  EXPECT_NEAR((last - first).count(), promised.count(), 0.03);
}

TEST_F(RewardScreens, TheSmallWidgetsDoWhatTheyAreTold) {
  auto& counter = stage_.Add<ButtonShop>("shop");
  Bag().AddItem(ItemId::Coin, 150, false);
  counter.CoinAddAnim(1s);
  int ended = 0;
  counter.PlayNumberParticl(this, [&] { ++ended; });
  auto& flies = stage_.Add<RewardFlyManager>("flies");
  flies.LetterBoxFly(this, {0, 100}, {200, 300}, 0.5f, 0.3s, [&] { ++ended; });
  flies.RewardHintFly(this, {0, 100}, {200, 300}, 0.5f, 0.3s, [&] { ++ended; });
  auto& stars = stage_.Add<QualityStar>("stars");
  stars.ShowStar(3);
  // Replaces the three stars shown before, so two images are left and not five.
  stars.ShowStar(2, 0, true);
  Run(0.6s);
  // At 0.6 s of a 1 s count from 0 to 150 the number must be somewhere in between.
  EXPECT_THAT(std::stoi(Shown(stage_, "shop")), testing::AllOf(testing::Gt(0), testing::Lt(150)));
  EXPECT_EQ(ended, 3);
  EXPECT_EQ(stars.GetInChildren<Image>().size(), 2u);
  EXPECT_EQ(stars.Child(4).Alpha(), 1);

  auto& dial = stage_.Add<Image>("dial");
  dial.AddComponent<CircleProgress>(90, 270).SetPercent(0.25f);
  // A quarter of the way from 90 to 270 degrees is 135, and 135 / 360 = 0.375.
  EXPECT_FLOAT_EQ(dial.FillAmount(), 0.375f);
}

TEST_F(RewardScreens, GrantedCoinsAppearToFlyInWhenClaimed) {
  Bag().AddItem(ItemId::Coin, 130, false);
  std::string calls;
  auto& panel = *UI().ShowPanel<RewardReceivePanel>(std::vector<Hint>{{1, 100}, {30101, 2}});
  panel.SetCloseAction(this, [&] { calls += "close "; }).SetAppendClickCallBack(this, [&] { calls += "append "; });
  Run(1s);
  // Back must not close the panel while its rewards are unclaimed; the checks below still find it
  // working.
  UI().HandleUIBackAction();
  EXPECT_THAT(Amounts(panel), ElementsAre("x100", "x2"));
  // The bag holds 130, and the 100 still to be claimed are held back from the counter.
  EXPECT_EQ(Shown(panel, "coins"), "30");
  Tap(panel, "claim");
  Tap(panel, "claim");
  Run(1.3s);
  EXPECT_EQ(Shown(panel, "coins"), "130");
  Run(1s);
  // The second tap on the claim button added nothing, and the click callback comes before the
  // close.
  EXPECT_EQ(calls, "append close ");

  // The other way round: shown first, and granted by the caller.
  UI().ShowPanel<RewardReceivePanel>()->Init(std::vector<Hint>{{1, 10}, {30103, 1}, {1, 5}});
  Run(1s);
  // The two coin rewards, 10 and 5, are merged into one entry at the place of the first.
  EXPECT_THAT(Amounts(panel), ElementsAre("x15", "x1"));
  Tap(panel, "claim");
  Run(1.3s);
  // The counter adds the 15 coins to the 130 it showed. The test itself never puts them in the
  // bag.
  EXPECT_EQ(Shown(panel, "coins"), "145");
  Run(1s);

  // Coins that an activity granted by itself wait in its list, which every counter leaves out, until its panel's
  // claim; from then the panel's button counts them in as they land.
  auto& handedOut = UI().ShowPanel<CompensationRewardPanel>()->SetRewards({{1, 40}, {30101, 1}});
  Run(1s);
  Tap(handedOut, "claim");
  Run(0.1s);
  // The bag still holds 130, because the 15 coins above were only shown; less the 40 on their way
  // that makes 90.
  EXPECT_EQ(Shown(handedOut, "coins"), "90");
  Run(1.2s);
  EXPECT_EQ(Shown(handedOut, "coins"), "130");
  Run(1s);
  EXPECT_THAT(UI().OpenPanels(), testing::IsEmpty());
}

// A reward granted before it is shown counts in the screen's own counters when it lands there, however often they are
// told to look at the bag meanwhile; a screen that goes before its reward has landed gives the bag's count back.
TEST_F(RewardScreens, EveryRewardShownAfterItsGrantCountsWhereItLands) {
  auto& bar = stage_.Add<CoinShopBtn>("bar_coins");
  bar.Init({});
  Bag().AddItem(ItemId::Coin, 170, false);
  // Makes the counter read the bag again before its text is taken, so a counter that simply copied
  // the bag would show 170 too early.
  const auto barShows = [&] {
    EventCenter::Send(EventKeys::EventAssetsCoinNumChange);
    return bar.GetLabel().GetText();
  };

  struct Case {
    const char* name;
    std::function<UIPanel&()> show;
    bool claim;
  };
  // Declared outside the cases because their callbacks refer to it long after `show` has returned.
  HeldRewards waiting;
  const std::vector<Case> cases{
      {"a flown item",
       [&]() -> UIPanel& {
         FlyItemUIArgs args;
         Node& item = kit::Icon(stage_, "item", "Kit/coin", 200);
         args.itemTransform = &item;
         args.itemMoveByPath = PathFor(item);
         args.reward = {ItemId::Coin, 50};
         args.onItemFlyArrvied = RewardArrivals();
         return *UI().ShowPanel<FlyItemUI>(args);
       },
       true},
      {"rewards together",
       [&]() -> UIPanel& {
         return *UI().ShowPanel<RewardReceivePanel>(std::vector<Hint>{{ItemId::Coin, 50}, {30101, 1}});
       },
       true},
      // They wait in the activity's list until the claim lets them go from there, as this hold does.
      {"rewards an activity handed out",
       [&]() -> UIPanel& {
         // Held before the panel appears, so the bar leaves the 50 out from the start. At the
         // claim this hold goes and the panel's own must already be in place, or the bar would
         // jump to 170 before the coins land.
         waiting.Hold(ItemId::Coin, 50);
         return UI()
             .ShowPanel<CompensationRewardPanel>()
             ->SetRewards({{ItemId::Coin, 50}, {30101, 1}})
             .SetClaimAction(this, [&] { waiting.LetGoAll(); });
       },
       true},
      {"rewards closed unclaimed",
       [&]() -> UIPanel& {
         return *UI().ShowPanel<RewardReceivePanel>(std::vector<Hint>{{ItemId::Coin, 50}});
       },
       false},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    UIPanel& panel = each.show();
    Run(1.2s);
    // 170 in the bag less the 50 not yet landed. The bag is never changed between cases, so each
    // one starts and ends at 170.
    EXPECT_EQ(barShows(), "120");
    if (each.claim) {
      Tap(panel, "claim");
      Run(0.1s);
      EXPECT_EQ(barShows(), "120");
    } else {
      // Closing without a claim must give up the hold, or the 50 coins would stay missing from the
      // bar.
      panel.Close();
    }
    Run(2.5s);
    EXPECT_FALSE(panel.IsOpen());
    EXPECT_EQ(barShows(), "170");
  }
}

TEST_F(RewardScreens, WithoutRewardsOrWhenCoveredEachScreenClosesAndCallsBackOnce) {
  int calls = 0;
  // Takes whatever arguments it is given, so the one counter fits callbacks of different shapes.
  const auto count = [&](auto&&...) { ++calls; };
  UI().ShowPanel<RewardReceivePanel>(std::vector<Hint>{})->SetAppendClickCallBack(this, count);
  OpenGiftBoxUIArgs args;
  args.onClose = count;
  UI().ShowPanel<OpenGiftBoxUI>(args);
  Run(0.2s);
  EXPECT_EQ(calls, 2);

  UI().ShowPanel<RewardReceivePanel>(std::vector<Hint>{{1, 5}})->SetAppendClickCallBack(this, count);
  auto& cover = UI().ShowPanel<CompensationRewardPanel>()->SetRewards({{1, 5}, {4, 6}, {30101, 7}});
  // The second list replaces the first, so a single amount is left to show.
  cover.SetRewards({{6, 3}}).SetCloseAction(this, count);
  Run(1s);
  EXPECT_THAT(Amounts(cover), ElementsAre("1h"));
  Tap(cover, "claim");
  Run(1s);
  // Two more than before: one from the panel that was covered and one from the cover itself.
  EXPECT_EQ(calls, 4);
  EXPECT_THAT(UI().OpenPanels(), IsEmpty());
}

TEST(OpenGiftBox, RewardsTakeSlotsOfTheirTypeAndThenWhatIsLeft) {
  // The first coins take the Coin slot 0. The third reward finds a slot of its own type, 1, and
  // the second coins, whose type has none left, get the remaining slot 2.
  EXPECT_THAT(OpenGiftBoxUI::BindTargetPoint({{1, 5}, {1, 6}, {30101, 1}}, {Kind::Coin, Kind::Other, Kind::Other}),
              ElementsAre(0, 2, 1));
}

TEST_F(RewardScreens, TheBoxScreenRunsFromFlightToCloseOnTwoTaps) {
  std::string steps;
  // Builds a callback that notes its name in `steps`, so one string at the end proves both the
  // order and the number of calls.
  const auto step = [&](const char* name) { return [&steps, name](auto&&) { steps += name; }; };
  auto& box = stage_.Add<GiftBox>("box");
  OpenGiftBoxUIArgs args;
  args.boxTransform = &box;
  args.boxMoveByPath = PathFor(box);
  args.rewards = {{30101, 2}, {4, 3}, {1, 40}};
  args.onBoxFlyAnimEnd = step("landed ");
  args.onBoxOpenAnim = step("opened ");
  args.onGetBtnShow = step("spread ");
  args.onItemFlyArrvied = step("item ");
  args.onClose = step("closed");
  auto& screen = *UI().ShowPanel<OpenGiftBoxUI>(args);
  Run(1s);
  // The box must have ended its flight where the screen keeps its own box, to within one unit.
  EXPECT_LT(Distance(box.WorldPosition(), screen.GetBoxPosition()), 1);
  Tap(screen, "open");
  Tap(screen, "open");
  Run(1.5s);
  // The coins come first although they were given last; the other two keep their order.
  EXPECT_THAT(Amounts(screen), ElementsAre("x40", "x2", "x3"));
  Tap(screen, "claim");
  Run(2s);
  EXPECT_EQ(steps, "landed opened spread item item item closed");
  // The screen borrows the box and has to hand it back to the node it came from.
  EXPECT_EQ(box.Parent(), &stage_);
}

TEST_F(RewardScreens, ABoxOfTheBoxScreenSpinsHopsBurstsAndShrinksAwayAtItsMoments) {
  auto& box = stage_.Add<GiftBoxSpine>("box", 110);
  OpenGiftBoxUIArgs args;
  args.boxTransform = &box;
  args.boxMoveByPath = PathFor(box);
  args.rewards = {{1, 40}};
  int claimed = 0;
  args.onGetBtnClick = [&](OpenGiftBoxUI&) { ++claimed; };
  // Called after the test has set its own onGetBtnClick, since a later assignment would replace
  // whatever the box put there. The handler must still run beside the box's own work, which
  // `claimed` shows.
  box.BindTo(args, {.fly = 0.05s, .jump = 0.1s, .open = 0s, .openParticle = 0.3s});
  Animator& clips = box.BoxSpine().GetOrAdd<Animator>();
  auto& screen = *UI().ShowPanel<OpenGiftBoxUI>(args);
  Run(0.1s);
  // The flight clip starts 0.05 s in, well before the landing.
  EXPECT_TRUE(clips.IsPlaying("feichu"));
  // It lands at 0.5 s.
  Run(0.45s);
  // Opened before its hops are due: they must not shut it again.
  Tap(screen, "open");
  EXPECT_TRUE(box.BoxParticleLoop().IsActive());
  EXPECT_FALSE(box.BoxParticleOpen().IsActive());
  // The tap came at 0.55 s and the hops were due 0.1 s after the landing, at 0.6 s. This wait
  // passes that moment with the box still open.
  Run(0.2s);
  EXPECT_TRUE(clips.IsPlaying(GiftBox::kOpen));
  EXPECT_FALSE(clips.IsPlaying(GiftBox::kReady));
  // Makes 0.4 s since the tap, past the 0.3 s set for the burst.
  Run(0.2s);
  EXPECT_TRUE(box.BoxParticleOpen().IsActive());
  Run(1.5s);
  Tap(screen, "claim");
  EXPECT_EQ(claimed, 1);
  EXPECT_FALSE(box.BoxParticleLoop().IsActive());
  EXPECT_FALSE(box.BoxParticleOpen().IsActive());
  EXPECT_TRUE(box.BoxTweenGraphView().IsPlaying("boxspine"));
}

TEST_F(RewardScreens, AFlownItemWaitsForItsButtonOnEveryVisit) {
  // Two rounds through the same kind of panel, once flying a clone and once the item itself, so
  // that nothing from the first visit may linger in the second.
  for (const Kind kind : {Kind::Other, Kind::Diamond}) {
    std::vector<Kind> arrived;
    Node& item = kit::Icon(stage_, "item", "Kit/star", 200);
    FlyItemUIArgs args;
    args.itemTransform = &item;
    args.itemMoveByPath = PathFor(item);
    args.reward = {kind == Kind::Diamond ? ItemId::Diamond : ItemId::Rocket, 2};
    args.cloneItemTransform = kind == Kind::Other;
    args.bgTargetAlpha = 128;
    args.onItemFlyArrvied = [&](Kind type) { arrived.push_back(type); };
    auto& panel = *UI().ShowPanel<FlyItemUI>(args);
    Run(1.2s);
    UI().HandleUIBackAction();
    // 128 of 255 is 0.502. Only the veil is dimmed; the stage stays at full strength.
    EXPECT_NEAR(panel.Find("veil")->Alpha(), 0.502, 0.001);
    EXPECT_EQ(panel.Find("stage")->Alpha(), 1);
    Tap(panel, "claim");
    Run(2s);
    EXPECT_THAT(arrived, ElementsAre(kind));
    EXPECT_FALSE(panel.IsOpen());
  }
}

TEST_F(RewardScreens, AFlownBoxIsDrawnOnceAndOnlyWhenTapped) {
  const auto& box = stage_.Add<GiftBox>("box", 90.0f);
  int draws = 0;
  // Shows the panel and loads it with the first gift group of the tables; which group it is does
  // not matter here.
  const auto load = [&]() -> BoxFlyPop& {
    auto& pop = *UI().ShowPanel<BoxFlyPop>();
    pop.LoadBox(this, &box, DataGift_Group::GetList().front()->id, [&](const auto&) { ++draws; });
    return pop;
  };
  BoxFlyPop& pop = load();
  Run(1s);
  Tap(pop, "open");  // Landed, but still resting.
  Tap(pop, "close");
  Run(1s);
  // The tap on a resting box is ignored and closing draws nothing, so the gift is not used up.
  EXPECT_EQ(draws, 0);
  EXPECT_FALSE(pop.IsOpen());

  load();
  Run(1.5s);
  Tap(pop, "open");
  Tap(pop, "open");
  Run(2s);
  // The second tap on the opening box must not draw again, since every draw gives rewards.
  EXPECT_EQ(draws, 1);
  ASSERT_THAT(UI().OpenPanels(), ElementsAre(UI().GetPanel<GiftOpenPop>()));
  EXPECT_NE(UI().GetPanel<GiftOpenPop>()->Find<GiftBox>("box"), nullptr);
}

TEST_F(RewardScreens, ClosingAWaitingBoxSilencesItsHopsAndSparkle) {
  const auto& box = stage_.Add<GiftBox>("box", 90.0f);
  auto& pop = *UI().ShowPanel<BoxFlyPop>();
  pop.LoadBox(this, &box, DataGift_Group::GetList().front()->id, [](const auto&) {});
  Run(1.5s);
  Tap(pop, "close");
  // Long enough for a hop or sparkle still scheduled at the close to come due and be heard.
  Run(3s);
  // No copy of either is left playing, or the third would be refused.
  for (const char* sound : {SOUND_NAME::WeekendBoxPreOpen, SOUND_NAME::ButterFlyBoxClaimParticle}) {
    for (int copy = 1; copy <= 3; ++copy) EXPECT_TRUE(SoundManager::PlaySound(sound)) << sound << " " << copy;
  }
}

TEST_F(RewardScreens, AGiftShowsOneRewardForEachTapAndItsCountersCatchUp) {
  // Read before the grant, because the counters must start from this number and not from what the
  // bag holds afterwards.
  const int diamonds = Bag().GetItemNum(ItemId::Diamond);
  Bag().AddItem(ItemId::Diamond, 3, false);
  Bag().AddItem(ItemId::Coin, 40, false);
  bool completed = false;
  auto& effect = stage_.Add<OpenGiftEffect>("effect");
  effect.Play(this, {{4, 3}, {30101, 2}, {1, 40}}, [&] { completed = true; });
  Run(1.5s);
  Tap(effect, "open");
  Run(2s);
  auto& pop = *UI().GetPanel<GiftOpenPop>();
  EXPECT_EQ(Shown(pop, "diamonds"), std::to_string(diamonds));
  EXPECT_EQ(Shown(pop, "coins"), "0");
  for (const char* amount : {"x3", "x2", "x40"}) {
    EXPECT_THAT(Amounts(pop), ElementsAre(amount));
    Tap(pop, "collect");
    // The reward on show is already leaving, so this tap must not skip the next one; the next
    // round would miss its amount.
    Tap(pop, "collect");
    Run(1.3s);
    EXPECT_EQ(Shown(pop, "diamonds"), std::to_string(diamonds + 3));
  }
  // The last reward has been collected, but completion waits until the screen has finished.
  EXPECT_FALSE(completed);
  Run(1s);
  EXPECT_TRUE(completed);

  // A pack flies only its coins, yet its diamonds count too.
  UI().ShowPanel<GiftOpenPop>()->SetRewards({GiftPackedRewardItem{{{4, 3}}}, GiftSingleRewardItem{{30101, 1}}});
  Run(1.5s);
  // No new grant was made: the bag has held three more since the start, and the pack holds them
  // back until it is collected.
  EXPECT_EQ(Shown(pop, "diamonds"), std::to_string(diamonds));
  Tap(pop, "collect");
  // Read with no frame run in between, so the pack's diamonds count at the tap itself.
  EXPECT_EQ(Shown(pop, "diamonds"), std::to_string(diamonds + 3));
}

}  // namespace
