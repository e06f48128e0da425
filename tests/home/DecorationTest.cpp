/*
 * Tests how decoration scenes and items open, are paid for and are fixed, and how the story levels
 * that fix an item are numbered, won and kept. Rows added in the set-up describe the scenes, while
 * remote values give their order and prices. Much of the state lives in singletons and in stored
 * preferences, so a test usually stores a state first and then calls TryReinit, which makes the
 * manager read it. The story level tests build on the same scenes and add helpers that play and
 * win a level.
 */
#include "home/decoration/DStoryLocal.h"
#include "home/decoration/DecorationManager.h"
#include "home/decoration/SceneEventTrigger.h"
#include "platform/Prefs.h"
#include "puzzle/RulesFixture.h"
#include "puzzle/story/StoryPuzzleCollect.h"
#include "puzzle/story/StoryPuzzleManager.h"
#include "support/RealTables.h"

using namespace testing;

namespace {

/// Three scenes of their own: 901 with items 11 (3 crowns, difficulty 3), 12 (2 crowns) and 13 (no price, waits for 11
/// and 12), 902 with item 21, and 903 with item 31 (difficulty 4).
class DecorationTest : public RulesFixture {
 protected:
  // The rows go in before the start-up calls, and the order comes last, since it makes the manager
  // build its scenes from them.
  void SetUp() override {
    AddRows("story_scene", R"([{"id": 901, "order": 1, "title": "t1", "scene_complete_des": "d1", "trigger": ""},
        {"id": 902, "order": 2, "title": "t2", "scene_complete_des": "d2", "trigger": ""},
        {"id": 903, "order": 3, "title": "t3", "scene_complete_des": "d3", "trigger": "11,12|A,wave"}])");
    // Item 13 also names 99, which has no row here. It still opens once 11 and 12 are fixed, so an
    // unknown id does not hold an item back.
    AddRows("story_item", R"([
        {"id": 11, "scene": 901, "order": 1, "difficulty": 3, "decoration_unlock_condition": [], "decoration_item_key": "a"},
        {"id": 12, "scene": 901, "order": 2, "difficulty": 2, "decoration_unlock_condition": [], "decoration_item_key": "b"},
        {"id": 13, "scene": 901, "order": 3, "difficulty": 2, "decoration_unlock_condition": [11, 12, 99],
         "decoration_item_key": "c"},
        {"id": 21, "scene": 902, "order": 1, "difficulty": 2, "decoration_unlock_condition": [], "decoration_item_key": "d"},
        {"id": 31, "scene": 903, "order": 1, "difficulty": 4, "decoration_unlock_condition": [], "decoration_item_key": "e"}])");
    // Cell numbers are the row times 100 plus the column, so the A of CAT, one row below the
    // corner, is 100. CART shares its C with CAT and its T with TAR, while ACT in row 4 touches no
    // other word.
    AddRows("storycrossdata_en", R"([{"id": 777, "letters": ["C", "A", "R", "T"], "grid": {"row": 5, "column": 4,
        "coordinates": [["CART", "0", "0", "H"], ["CAT", "0", "0", "V"], ["TAR", "0", "3", "h"], ["ACT", "4", "0", "H"]]}}])");
    StartUpWithTestLevels();
    StoryPuzzleManager::Instance().Init();
    Order(R"({"901": 1, "902": 2, "903": 3})");
  }

  // Replaces the remote values and has the manager take them in at once. Scenes left out of the
  // order do not exist afterwards. The doubled braces are literal ones for fmt, and the flag is
  // written as true or false, which is valid JSON.
  static void Order(std::string_view scenes, bool miniGame = true) {
    UseRemoteValues(fmt::format(R"({{"Story": {{"mini_game": {0}, "scene_config": {{"scene_order": {1},
        "unlock_condition": {{"11": 3, "12": 2}}}}}}}})",
                                miniGame, scenes));
    Manager().TryReinit();
  }
  static DecorationManager& Manager() { return DecorationManager::Instance(); }
  // The id must belong to a scene of the current order, as the pointer is dereferenced unchecked.
  // Looking the item up at each call also avoids keeping a reference across a TryReinit.
  static StoryItem& Item(int id) { return *Manager().GetItem(id); }
  static int Crowns() { return Bag().GetItemNum(ItemId::Crown); }
  // Clearing first makes the count exact, whatever the bag held before.
  static void SetCrowns(int count) {
    Bag().ClearItem(ItemId::Crown, false);
    Bag().AddItem(ItemId::Crown, count, false);
  }
  static std::vector<int> SceneIds() {
    std::vector<int> ids;
    for (const StoryScene* scene : Manager().SceneDic()) ids.push_back(scene->Id());
    return ids;
  }
};

TEST_F(DecorationTest, OnlyTheScenesOfTheRemoteOrderExistAndTheFirstOneOpens) {
  // As on a fresh install: the set-up's order has opened scene 901.
  DStoryLocal::SaveSceneState(FixtureType::Decoration, 901, StoryState::Close);
  Order(R"({"903": 1, "901": 2})");
  EXPECT_THAT(SceneIds(), ElementsAre(903, 901));
  ASSERT_THAT(Manager().CurrentScene(), NotNull());
  EXPECT_EQ(Manager().sceneId(), 903);
  EXPECT_EQ(Manager().CurrentScene()->State(), StoryState::Open);
  EXPECT_EQ(DStoryLocal::LoadSceneState(FixtureType::Decoration, 903), StoryState::Open);

  // With no scenes, entering the story is refused and the list of items is empty for whatever
  // CurrentScene then gives.
  Order("{}");
  EXPECT_THAT(SceneIds(), IsEmpty());
  EXPECT_FALSE(Manager().EnterStory(false));
  EXPECT_THAT(Manager().GetCanShowItems(Manager().CurrentScene()), IsEmpty());
}

TEST_F(DecorationTest, CompleteScenesComeFirstAndTheOneInProgressIsCurrent) {
  DStoryLocal::SaveSceneState(FixtureType::Decoration, 902, StoryState::Complete);
  DStoryLocal::SaveSceneState(FixtureType::Decoration, 903, StoryState::Progress);
  // The remote order is 901, 902, 903. The stored states override it: the complete 902 comes
  // first, then 903, which is in progress, and the untouched 901 last.
  Manager().TryReinit();
  EXPECT_THAT(SceneIds(), ElementsAre(902, 903, 901));
  EXPECT_EQ(Manager().sceneId(), 903);
}

TEST_F(DecorationTest, CrownsAreSpentOnlyWhenThereAreEnough) {
  // Item 11 costs 3 crowns, one more than there are. The refusal must leave both the crowns and
  // the item's state untouched.
  SetCrowns(2);
  auto result = Manager().TryFixItem(&Item(11));
  EXPECT_FALSE(result.fixed);
  EXPECT_TRUE(result.needCostCrown);
  EXPECT_TRUE(result.crownNotEnough);
  EXPECT_EQ(Crowns(), 2);
  EXPECT_EQ(Item(11).State(), StoryState::Close);

  // With story levels the item waits for them, paid once.
  SetCrowns(5);
  result = Manager().TryFixItem(&Item(12));
  EXPECT_FALSE(result.fixed);
  EXPECT_FALSE(result.crownNotEnough);
  EXPECT_EQ(Crowns(), 3);
  EXPECT_EQ(Item(12).State(), StoryState::MiniGame);
  // The price of 2 was taken at the first press, 5 - 2 = 3. The state MiniGame marks the item as
  // paid, so pressing again costs nothing.
  result = Manager().TryFixItem(&Item(12));
  EXPECT_FALSE(result.needCostCrown);
  EXPECT_EQ(Crowns(), 3);

  // Without them, it is fixed at the next press.
  Order(R"({"901": 1, "902": 2, "903": 3})", /*miniGame=*/false);
  // The item keeps its paid state across the new order, so this press fixes it for free.
  result = Manager().TryFixItem(&Item(12));
  EXPECT_TRUE(result.fixed);
  EXPECT_EQ(Crowns(), 3);
  EXPECT_EQ(Manager().GetItemCondition(13), 1);
}

TEST_F(DecorationTest, AFixOpensTheItemsThatWaitedForIt) {
  Order(R"({"901": 1})", /*miniGame=*/false);
  // Cleared so that the list holds just what the fixes below open. FixItem is called directly,
  // which leaves prices out of this test.
  DStoryLocal::ClearLastOpenedAnimIds();
  Manager().FixItem(&Item(11));
  EXPECT_THAT(DStoryLocal::LastOpenedAnimIds(), IsEmpty());
  EXPECT_THAT(Manager().GetCanShowItems(Manager().CurrentScene()), ElementsAre(&Item(12)));
  Manager().FixItem(&Item(12));
  EXPECT_THAT(DStoryLocal::LastFixedAnimIds(), ElementsAre(11, 12));
  // The first fix opened nothing, because 13 still waited for 12; the second met its last known
  // condition.
  EXPECT_THAT(DStoryLocal::LastOpenedAnimIds(), ElementsAre(13));
  EXPECT_THAT(Manager().GetCanShowItems(Manager().CurrentScene()), ElementsAre(&Item(13)));
  EXPECT_EQ(Manager().GetFixProgress(Manager().CurrentScene()).fixedValue, 2);
}

TEST_F(DecorationTest, TheLastItemCompletesItsSceneAndATriggerFiresWithItsLastItem) {
  StoryScene& scene = *Manager().GetScene(901);
  // The scene needs its items set to be able to tell when the last one is fixed. After 11 and 12
  // it must still be Open, as 13 is left.
  scene.SetItems(Manager().GetItems(&scene));
  for (const int id : {11, 12}) Manager().FixItem(&Item(id));
  EXPECT_EQ(scene.State(), StoryState::Open);
  Manager().FixItem(&Item(13));
  EXPECT_EQ(scene.State(), StoryState::Complete);

  StoryScene empty(*DataStory_Scene::Get(902));
  // A scene without items has nothing left to fix and completes as soon as its empty list is set.
  // Likewise, a progress of nothing out of nothing gives a share of 0 and not an undefined
  // quotient.
  empty.SetItems({});
  EXPECT_EQ(empty.State(), StoryState::Complete);
  EXPECT_EQ(DecorationManager::FixProgress{}.Share(), 0);
}

TEST_F(DecorationTest, TriggersAreReadUpToTheFirstBadEntry) {
  // Entries are parted by semicolons. In each, the item ids stand before the bar, and after it the
  // type followed by its parameters, so the first entry here waits for 101 and 102 and has the
  // type "T".
  const auto triggers = SceneEventTrigger::Parse("101,102|T,greet,left;103|A,wave");
  ASSERT_THAT(triggers, SizeIs(2));
  EXPECT_THAT(triggers[0].ItemIds, ElementsAre(101, 102));
  EXPECT_EQ(triggers[0].TriggerType, "T");
  EXPECT_THAT(triggers[0].Params, ElementsAre("greet", "left"));
  EXPECT_THAT(triggers[1].Params, ElementsAre("wave"));
  // The empty piece behind a closing semicolon adds no trigger.
  EXPECT_THAT(SceneEventTrigger::Parse("5|T,x;"), SizeIs(1));
  // The bad id "z" stops the reading at the first entry, so the well-formed "6|A" behind it is not
  // taken either.
  EXPECT_THAT(SceneEventTrigger::Parse("5,z|T;6|A"), IsEmpty());
  EXPECT_THAT(SceneEventTrigger::Parse(""), IsEmpty());

  EventCapture events({DecorationEvent::OnItemCompleteTrigger});
  const SceneEventTrigger wave = SceneEventTrigger::Parse(DataStory_Scene::Get(903)->trigger).front();
  Manager().FixItem(&Item(11));
  // Item 11 belongs to the trigger but 12 is not fixed yet. Later both are fixed, yet 21 is
  // refused because the trigger does not list it. Just the call with 12 passes both checks and
  // sends the event.
  EXPECT_FALSE(wave.TryTrigger(11));
  Manager().FixItem(&Item(12));
  EXPECT_FALSE(wave.TryTrigger(21));
  EXPECT_TRUE(wave.TryTrigger(12));
  ASSERT_THAT(events.Events(), SizeIs(1));
  EXPECT_EQ(events.Events()[0].Param1.As<std::string>(), "A");
}

TEST_F(DecorationTest, StatesAreStoredByName) {
  DStoryLocal::SaveSceneState(FixtureType::Decoration, 12, StoryState::Progress);
  EXPECT_EQ(Prefs::GetString("decoration__scene_state_12"), "Progress");
  // A number is read as well as a name, so "3" gives Progress. Names must match in case, and an
  // empty or unknown text falls back to Close, so a damaged entry leaves the item or scene shut
  // instead of failing.
  for (const auto& [text, state] :
       std::vector<std::pair<std::string, StoryState>>{{"Progress", StoryState::Progress},
                                                       {"3", StoryState::Progress},
                                                       {"progress", StoryState::Close},
                                                       {"", StoryState::Close},
                                                       {"Lost", StoryState::Close},
                                                       {"MiniGame", StoryState::MiniGame}}) {
    EXPECT_EQ(DStoryLocal::StringToState(text), state) << text;
  }
  // Nothing is stored for these, so they show the defaults: the video and the first guide are
  // still to be shown, and no guide step has been reached.
  EXPECT_TRUE(DStoryLocal::LoadIsNeedShowVideo(FixtureType::Decoration, 5));
  EXPECT_EQ(DStoryLocal::LoadSceneGudieStep(FixtureType::Decoration, 5), StorySceneGudieStep::Null);
  EXPECT_TRUE(DStoryLocal::LoadCanShowDecorationFirstFixGuide());
}

TEST_F(DecorationTest, TheFirstStoryLevelFollowsTheItemsAlreadyFixed) {
  // With the number at 0, TryReinit works it out from the fixed items. Each stands for half its
  // difficulty in levels, rounded up: 2 for item 11 and 2 for item 31, so the next level is 4 + 1
  // = 5.
  StoryPuzzleManager::Instance().SetPickLevel(0);
  DStoryLocal::SaveItemState(FixtureType::Decoration, 11, StoryState::Complete);
  DStoryLocal::SaveItemState(FixtureType::Decoration, 31, StoryState::Complete);
  Manager().TryReinit();
  // Ceilings of 3 / 2 and 4 / 2.
  EXPECT_EQ(StoryPuzzleManager::Instance().PickLevel(), 5);
}

TEST_F(DecorationTest, OlderStoryDataIsMigratedOnceAndNeverLeavesACrownDebt) {
  Prefs::SetInt("Player__first_version_code", 1600);
  Prefs::SetString("story__item_state_11", "Complete");
  Prefs::SetString("story__item_state_12", "Complete");
  Prefs::SetString("story__scene_state_901", "Progress");
  // A generous sum shows that the migration sets the crowns instead of taking the price off: a
  // mere subtraction of 5 would leave 45. The balance of 0 - 5 is raised to 0.
  SetCrowns(50);
  Manager().TryReinit();
  EXPECT_EQ(Item(11).State(), StoryState::Complete);
  EXPECT_EQ(Manager().GetScene(901)->State(), StoryState::Progress);
  // No level passed: nothing earned, 5 crowns spent.
  EXPECT_EQ(Crowns(), 0);
  // A second migration would bring the count back to 0, so the 7 crowns prove that it runs once.
  SetCrowns(7);
  Manager().TryReinit();
  EXPECT_EQ(Crowns(), 7);
}

// Story levels

class StoryPuzzleTest : public DecorationTest {
 protected:
  static StoryPuzzleManager& Story() { return StoryPuzzleManager::Instance(); }
  // The order matters: the item is selected and its level chosen before the game starts, because
  // the start plays the level chosen last. A failed start ends just this helper, not the calling
  // test.
  static void PlayFor(int itemId) {
    Manager().SelectItem(&Item(itemId));
    Story().EnterStoryItemMiniGame(itemId);
    ASSERT_TRUE(Game().OnGameStart(GamePlayType::Story));
  }
  // The count is set before the win, which adds it to the item's total. Leaving the game
  // afterwards is needed too, since no other level can be entered while one is in play.
  static void WinWith(int collected) {
    Story().SetCurLevelCollectItemCount(collected);
    Finish();
    Game().OnGameLeave();
  }
};

TEST_F(StoryPuzzleTest, AnItemKeepsItsLevelUntilItIsWon) {
  // This is the next number to hand out: item 11 takes 7 and the counter moves to 8. Entering
  // again finds the number the item already holds.
  Story().SetPickLevel(7);
  Story().EnterStoryItemMiniGame(11);
  EXPECT_EQ(Story().CurLevel(), 7);
  EXPECT_EQ(Story().PickLevel(), 8);
  Story().EnterStoryItemMiniGame(11);
  EXPECT_EQ(Story().CurLevel(), 7);
}

TEST_F(StoryPuzzleTest, WonLevelsAddTheirCollectiblesUntilTheItemIsFixed) {
  AnalyticsCapture analytics;
  Story().SetPickLevel(7);
  Item(11).ChangeState(StoryState::MiniGame);
  Story().EnterStoryItemMiniGame(11);
  // Another item takes the next number in between.
  Story().EnterStoryItemMiniGame(12);
  EXPECT_EQ(Story().PickLevel(), 9);
  PlayFor(11);
  WinWith(2);
  EXPECT_EQ(Story().GetCollectItemCount(11), 2);
  EXPECT_EQ(Item(11).State(), StoryState::MiniGame);
  // The win used up level 7, and 2 of the 3 collectibles that the difficulty asks for are not
  // enough. The item therefore takes a new number at once, and gets 9 because item 12 holds 8.
  EXPECT_EQ(Story().GetStoryItemMiniGameLevel(11), 9);
  EXPECT_EQ(Story().PickLevel(), 10);
  EXPECT_THAT(analytics.Of("story_item_progress"), ElementsAre(HasSubstr(R"("story_item_count":2)")));
  EXPECT_THAT(analytics.Of("story_game_win"), ElementsAre(HasSubstr(R"("story_achieved_stage":7)")));

  PlayFor(11);
  EXPECT_EQ(Story().CurLevel(), 9);
  WinWith(2);
  // The total is 2 + 2 = 4 and is not cut to the 3 needed. Being complete, the item takes no
  // further number and the counter stays at 10.
  EXPECT_EQ(Story().GetCollectItemCount(11), 4);
  EXPECT_TRUE(Item(11).IsComplete());
  EXPECT_EQ(Story().PickLevel(), 10);
}

TEST_F(StoryPuzzleTest, FixingAnItemLeavesTheNextItemsLevelAsItWas) {
  // Item 11 plays level 7 and item 12 level 8, where a word is found.
  Story().SetPickLevel(7);
  Item(11).ChangeState(StoryState::MiniGame);
  Story().EnterStoryItemMiniGame(11);
  Story().EnterStoryItemMiniGame(12);
  // The words go to the level entered last, which is item 12's level 8.
  Story().SetLevelCompleteWords({"CART"});
  PlayFor(11);
  // Four collectibles meet the difficulty of 3 in one win, so the item is fixed without a second
  // level.
  WinWith(4);
  ASSERT_TRUE(Item(11).IsComplete());
  // What the fixed item's level reports, and what a changed question clears, are its own.
  EXPECT_THAT(Story().LevelCompleteWords(), IsEmpty());
  EventCenter::Send(EventKeys::EventOnStoryLevelAmend);
  Story().EnterStoryItemMiniGame(12);
  EXPECT_EQ(Story().CurLevel(), 8);
  EXPECT_THAT(Story().LevelCompleteWords(), ElementsAre("CART"));
}

TEST_F(StoryPuzzleTest, AStoryLevelInPlayKeepsItsLevelWhateverAsksForAnother) {
  Story().SetPickLevel(7);
  Item(11).ChangeState(StoryState::MiniGame);
  PlayFor(11);
  // A refusal must change nothing: had it handed out level 8 to item 12, the counter would now be
  // at 9.
  EXPECT_FALSE(Story().EnterStoryItemMiniGame(12));
  EXPECT_EQ(Story().CurLevel(), 7);
  EXPECT_EQ(Story().PickLevel(), 8) << "no number is handed out meanwhile";
  // What the level finds is saved as its own, beside its question check, and comes back with it.
  Story().SetLevelCompleteWords({"CART"});
  // The level is left without a win, so item 11 keeps it and its words can be looked up again when
  // it is entered next.
  Game().OnGameLeave();
  ASSERT_TRUE(Story().EnterStoryItemMiniGame(11));
  ASSERT_TRUE(Game().OnGameStart(GamePlayType::Story));
  EXPECT_THAT(Story().LevelCompleteWords(), ElementsAre("CART"));
}

TEST_F(StoryPuzzleTest, CollectiblesLieOnCellsOfTheirOwnInTwoWords) {
  // The number picks the one crossword added in the set-up, whose cells are known.
  Story().SetPickLevel(777);
  PlayFor(31);
  // The first cell of each word that no other word crosses: A of CART, A of CAT, A of TAR, A of ACT.
  const std::vector<int> cells = Story().StoryCollectItemIds();
  ASSERT_THAT(cells, SizeIs(2));
  for (const int cell : cells) EXPECT_THAT(cell, AnyOf(1, 100, 103, 400));
  // Two collectibles on one cell could not be told apart, so the cells must differ.
  EXPECT_NE(cells[0], cells[1]);

  // A changed question or language forgets the level, which is placed anew.
  EventCenter::Send(EventKeys::EventOnStoryLevelAmend);
  EXPECT_THAT(Story().StoryCollectItemIds(), IsEmpty());
  EXPECT_THAT(Story().AllEnterLevel(), Not(Contains(Story().CurLevel())));
}

}  // namespace
