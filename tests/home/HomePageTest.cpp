/*
 * Plays the home screen as a player would, with taps, page changes and returns from a won level,
 * and checks what may happen while something else is still moving. Time is the main input: the
 * wait given to Open decides whether a tap falls in the intro, during the reward effects or after
 * them. A win leaves rewards pending, the next opening flies them to the counter, and pop-ups come
 * after that and only on the main page. The later tests run the effect manager by hand and swap
 * pages in the pager.
 */
#include "activities/collectletter/CollectLetterIds.h"
#include "activities/footprints/FootPrintIds.h"
#include "home/HomePage.h"

#include "activities/footprints/album/FootPrintView.h"
#include "activities/footprints/collect/FootPrintPop.h"
#include "config/ConfigChapterList.h"
#include "core/EventKeys.h"
#include "core/PopIdDef.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "home/main/HomePageMain.h"
#include "home/main/HomePopQueue.h"
#include "home/pager/PageDragController.h"
#include "level/complete/LevelGroupPanel.h"
#include "puzzle/RulesFixture.h"
#include "puzzle/play/GamePlayHelp.h"
#include "resources/GameDynamicRes.h"
#include "support/Frames.h"
#include "ui/effects/HomeEffectManager.h"
#include "ui/kit/Kit.h"
#include "ui/notice/DFuncOpen.h"
#include "ui/popups/PopOperationManager.h"
#include "ui/tips/TipsManager.h"

namespace {

class HomePageTest : public RulesFixture {
 protected:
  void SetUp() override {
    StartUp();
    PopOperationManager::Instance().OnInit();
  }

  // Valid only while the home panel is there, so tests call it anew after each reopening and keep
  // no reference across a Close.
  static HomePage& Home() { return *UI().GetPanel<HomePage>(); }
  static HomePageMain& Main() { return *Home().GetHomePageItem<HomePageMain>(HomePageType::Main); }
  static void Tap(std::string_view name) { TapAt(Home().Find(name)->WorldRect().Center()); }
  static std::string Crowns() { return Home().Find<kit::Counter>("crowns")->GetLabel().GetText(); }

  static void Open(Seconds wait) {
    UI().ShowPanel<HomePage>();
    RunFrames(wait);
  }

  /// Leaves the home screen, wins a level and comes back.
  static void ComeBackFromAWin() {
    // The order matters: the rewards are added after the level is left and before the screen opens
    // again, so they are waiting when it appears. The short 0.5 seconds returns with the effects
    // still running.
    Home().Close();
    RunFrames(1s);
    WinLevels(1);
    Game().OnGameLeave();
    GamePlayHelp::AddGameWinRewardItems();
    Open(0.5s);
  }

  void LetAPopUpWait() {
    // The condition is constantly true, so popUps_ counts the times the queue really let a pop-up
    // through.
    PopOperationManager::Instance().AddListener(
        PopNodeType::Home, PopIdDef::PayRewardUI, nullptr, [] { return true; }, [this] { ++popUps_; });
  }

  int popUps_ = 0;
};

TEST_F(HomePageTest, PlayDuringTheIntroStartsOneLevelAfterItAndNoPopUp) {
  LetAPopUpWait();
  EventCapture leaving{EventKeys::EventOnToPlay};
  Open(0.6s);
  // At 0.6 seconds the intro is still on. The tap on the tab is dropped, while the one on play is
  // kept for later.
  Tap("tab_shop");
  EXPECT_EQ(Home().CurrentShowPage(), HomePageType::Main);
  Tap("play");
  EXPECT_TRUE(leaving.Events().empty());

  RunFrames(0.5s);
  // A second request while the kept one is under way; the single leaving event below shows that it
  // adds nothing.
  Main().TryGoToPlay();
  RunFrames(1s);
  EXPECT_TRUE(Game().GameStarted());
  EXPECT_EQ(leaving.Events().size(), 1u);
  EXPECT_EQ(popUps_, 0);
}

TEST_F(HomePageTest, ClosedOnItsWayIntoALevelItComesBackWhole) {
  Open(2s);
  Tap("play");
  // Long enough for the way into the level to have begun, so the close catches the bars in
  // mid-move. They have to be put back for the next opening.
  RunFrames(0.7s);
  Home().Close();
  RunFrames(1s);
  Open(1s);
  for (Node* part : {&Home().TopContent(), &Home().BarContent()}) {
    EXPECT_EQ(part->Alpha(), 1);
    EXPECT_EQ(part->Offset(), Vec2{});
  }
  EXPECT_TRUE(Home().DragController().IsEnable());
  // The hit test also proves that no cover from the broken-off transition lies over the button.
  EXPECT_EQ(Scene::HitTest(Home().Find("play")->WorldPosition()), Home().Find("play"));
}

TEST_F(HomePageTest, CrownsCountWhenTheyLandAndPopUpsWaitForThat) {
  Open(2s);
  const std::string before = Crowns();
  LetAPopUpWait();
  ComeBackFromAWin();
  // The bag already holds the new crowns; the label keeps the old number until the tokens arrive.
  EXPECT_EQ(Crowns(), before);

  Tap("play");  // Swallowed, for the pop-up's sake.
  EXPECT_FALSE(Main().IsEnteringLevel());
  EXPECT_TRUE(HomeEffectManager::Instance()->IsPlaying());
  EXPECT_EQ(popUps_, 0);

  RunFrames(3s);
  EXPECT_NE(Crowns(), before);
  EXPECT_EQ(Crowns(), std::to_string(Bag().GetItemNum(ItemId::Crown)));
  // The pending rewards are used up, so another opening would not fly them again.
  EXPECT_TRUE(GamePlayHelp::GetGameWinRewards().empty());
  EXPECT_EQ(popUps_, 1);
}

TEST_F(HomePageTest, ATapCutsTheEffectsShort) {
  Open(2s);
  ComeBackFromAWin();
  // Makes sure that a token is in the air, or the check for its absence after the tap would prove
  // nothing.
  ASSERT_TRUE(Home().Find("token"));
  TapAt({0, 450});
  EXPECT_FALSE(HomeEffectManager::Instance()->IsPlaying());
  EXPECT_FALSE(Home().Find("token"));
  EXPECT_EQ(Crowns(), std::to_string(Bag().GetItemNum(ItemId::Crown)));
}

TEST_F(HomePageTest, PopUpsWaitForTheMainPageAndCanBeSkippedOnce) {
  Open(2s);
  LetAPopUpWait();
  ComeBackFromAWin();
  Home().ChangePageShow(HomePageType::Shop, true);
  RunFrames(2s);
  EXPECT_EQ(popUps_, 0);
  Tap("tab_home");
  RunFrames(2s);
  EXPECT_EQ(popUps_, 1);

  // Holds back one check only and then resets itself: the first return leaves the count at 1, the
  // second raises it to 2.
  HomePopQueue::NeedCheckAutoPop = false;
  for (const int expected : {1, 2}) {
    ComeBackFromAWin();
    RunFrames(3s);
    EXPECT_EQ(popUps_, expected);
  }
}

TEST_F(HomePageTest, AfterTheLastLevelThePlayerIsToldAndCanStillSwipe) {
  // Marks as many groups complete as the list has, so there is no next level to enter.
  Record().SetCompletedLevelGroupCount(static_cast<int>(ConfigChapterList::GetLevelGroupList().size()));
  Record().UpdateLevelInfo(true);
  UI().ShowPanel<LevelGroupPanel>();
  RunFrames(5s);
  ASSERT_TRUE(UI().IsPanelShow<HomePage>());

  Main().EnterGame(0.1s);
  RunFrames(0.5s);
  EXPECT_TRUE(UI().IsPanelShow<TipsPanel>());
  EXPECT_FALSE(Game().GameStarted());
  // Entering a level locks the swipe, so the refusal has to unlock it again.
  EXPECT_TRUE(Home().DragController().IsEnable());
}

/// Plays until the test finishes it.
class ManualEffect : public AHomeEffect {
 public:
  using AHomeEffect::AHomeEffect;
  // Only counts and never finishes by itself, so the test decides when a group ends.
  void OnPlay() override { ++plays; }
  int plays = 0;
};

TEST_F(HomePageTest, TheStampedCardLeadsThroughTheAlbumToAWayOn) {
  WinLevels(5);
  Open(3s);
  Main().DoCardCompletedTween();
  RunFrames(8s);
  ASSERT_TRUE(UI().IsPanelShow<FootPrintPop>());
  EXPECT_TRUE(UI().GetPanel<FootPrintPop>()->Find("continue")->IsActive());
}

TEST_F(HomePageTest, APageCanGiveItsPlaceToAnother) {
  // The pager loads a page by its template path, so the template has to be known before the swap.
  Templates::Register(GameDynamicRes::GetHomePagePath(HomePageType::Events),
                      [] { return std::make_unique<AHomePage>(HomePageType::Events); });
  Open(2s);
  Tap("tab_shop");
  RunFrames(1s);
  // The shop is the page on show, so its replacement has to take over both its place and its role
  // as the current page.
  Home().RemoveAndReplaceHomePage(HomePageType::Shop, HomePageType::Events, /*needLoad=*/true);
  RunFrames(1s);
  EXPECT_EQ(Home().CurrentShowPage(), HomePageType::Events);
  EXPECT_EQ(Home().GetHomePageItem(HomePageType::Shop), nullptr);
  EXPECT_NEAR(Home().GetHomePageItem(HomePageType::Events)->WorldPosition().x, 0, 0.5f);

  Tap("tab_home");
  RunFrames(1s);
  EXPECT_NEAR(Main().WorldPosition().x, 0, 0.5f);
}

TEST_F(HomePageTest, EffectGroupsFollowEachOtherAndEndOnce) {
  Open(2s);
  auto& manager = Scene::Root().Add<HomeEffectManager>("effects");
  int runsEnded = 0;
  manager.PlayEffect([&] { ++runsEnded; });
  EXPECT_EQ(runsEnded, 1) << "with no effect at all";

  // Added in reverse on purpose: the ids set the order of play. Crown and FootPrint share the
  // first group, and CollectLetter follows in the next.
  auto& unbreakable = manager.Add<ManualEffect>("", HomeEffectId::CollectLetter);
  auto& second = manager.Add<ManualEffect>("", HomeEffectId::FootPrint);
  auto& first = manager.Add<ManualEffect>("", HomeEffectId::Crown);
  for (auto* effect : {&unbreakable, &second, &first}) EXPECT_TRUE(manager.AddEffect(*effect));
  // Refused for an id that is already taken, and below for one that belongs to no group.
  EXPECT_FALSE(manager.AddEffect(manager.Add<ManualEffect>("", HomeEffectId::Crown)));
  EXPECT_FALSE(manager.AddEffect(manager.Add<ManualEffect>("", 99)));

  manager.PlayEffect([&] { ++runsEnded; });
  // A call during a run is dropped along with its callback.
  manager.PlayEffect([] { FAIL() << "a run is going on"; });
  RunFrames(0.1s);
  EXPECT_THAT((std::array{first.plays, second.plays, unbreakable.plays}), testing::ElementsAre(1, 0, 0));

  first.Finish(false);  // The group ends, though its second effect has yet to start.
  RunFrames(1s);
  EXPECT_THAT((std::array{second.plays, unbreakable.plays}), testing::ElementsAre(1, 1));
  // The run lasts until the later group is done too, so the UI stays blocked. The one ending
  // counted so far is that of the empty run.
  second.Finish(false);
  EXPECT_FALSE(Home().IsCanClickUI());
  EXPECT_EQ(runsEnded, 1);

  unbreakable.Finish(false);
  EXPECT_TRUE(Home().IsCanClickUI());
  EXPECT_EQ(runsEnded, 2);
}

}  // namespace

TEST_F(HomePageTest, TheCollectionPageHoldsTheAlbumThatItOpens) {
  Open(3s);
  // Swaps a page that is not on show, so the tab still has to be tapped to reach it.
  Home().RemoveAndReplaceHomePage(HomePageType::Shop, HomePageType::Collection, true);
  RunFrames(0.5s);
  Tap("tab_collection");
  RunFrames(1s);
  EXPECT_EQ(Home().CurrentShowPage(), HomePageType::Collection);
  Node* card = Home().Find("CollectionCell");
  ASSERT_THAT(card, testing::NotNull());
  ASSERT_TRUE(DFuncOpen::IsFuncOpen(DFuncOpen::Func_FootPrint));
  EXPECT_FALSE(card->Find("lock")->IsActive());
  EXPECT_TRUE(card->Find("open")->IsActive());
  // Starts listening before the tap, since the event is sent as the album opens.
  AnalyticsCapture analytics;
  TapAt(card->WorldRect().Center());
  RunFrames(2s);
  EXPECT_TRUE(UI().IsPanelShow<FootPrintView>());
  EXPECT_THAT(analytics.Of("bt_footprints"), testing::ElementsAre(testing::HasSubstr(R"("bt_source":"home")")));
}
