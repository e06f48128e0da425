/*
 * Follows the letter collecting activity from a spelt word to a claimed reward, and its entry
 * button on the scene. Words and level wins arrive as events: a word adds a point, and a won level
 * turns the points into unlocked stages, which GetRewards then grants. CollectLetterManager holds
 * the running state and DCollectLetter the saved one, kept per language for words and score. Stage
 * unlocking waits for the level win, so tests spell first, win next and claim last. Remote values
 * are followed by OnQvFetched before the tests look at their effect.
 */
#include <gmock/gmock.h>

#include "activities/collectletter/CollectLetterBtn.h"
#include "activities/collectletter/CollectLetterEvent.h"
#include "activities/collectletter/CollectLetterManager.h"
#include "activities/collectletter/CollectLetterTypeActivity.h"
#include "activities/collectletter/DCollectLetter.h"
#include "activities/core/NewActivityManager.h"
#include "config/ItemId.h"
#include "core/EventCenter.h"
#include "core/TimerManager.h"
#include "economy/bag/BagManager.h"
#include "economy/rewards/GiftBox.h"
#include "engine/scene/Scene.h"
#include "platform/Prefs.h"
#include "profile/language/MultiLanguageManager.h"
#include "puzzle/model/GamePlayType.h"
#include "resources/tweengraph/TweenGraphView.h"
#include "support/ActivityPlayer.h"
#include "support/AnalyticsCapture.h"
#include "support/Frames.h"
#include "support/LocalClock.h"
#include "support/RemoteValues.h"
#include "support/TopLevel.h"

using namespace testing;

namespace {

// The shipped run: stages needing 5, 6, 8 (a small gift), 10, 12 and 15; English collects A and E.
class CollectLetterTest : public Test {
 protected:
  void SetUp() override {
    StartActivityPlayer();  // Monday 2027-01-04 10:00, the first day of a week's run
    SetTopLevel(45);
    NewActivityManager::Instance().Init();
    Letters().Init();
  }
  static CollectLetterManager& Letters() { return CollectLetterManager::Instance(); }
  static DCollectLetter& Saved() { return DCollectLetter::Instance(); }
  // Words take the event path rather than a direct call on the manager, so the subscription made
  // by the setup is tested too. The result type travels as a plain integer.
  static void Spell(const std::string& word, SpeltCheckResult type = SpeltCheckResult::KeyWord) {
    EventCenter::Send(CollectLetterEvent::OnWordCompleted, CollectLetterArgs{static_cast<int>(type), word});
  }
  /// Distinct words that each hold an A.
  static void SpellNew(int count) {
    // Gives AB, ABB, ABBB and so on. The words have to differ, as a repeated word scores nothing
    // within a level, so the count equals the points earned.
    for (int i = 0; i < count; ++i) Spell("A" + std::string(i + 1, 'B'));
  }
  static void WinLevel() { EventCenter::Send(CollectLetterEvent::OnLevelComplete); }
  // Moves to one second past midnight of the following Monday, when the weekly run is over. The
  // clock alone changes nothing in the manager, so the timers are ticked for it to notice.
  static void CloseTheRun() {
    SetLocalTime(DateTime(2027, 1, 11, 0, 0, 1));
    TimerManager::Instance().Update(1s);
    TimerManager::Instance().Update(1s);
  }

  AnalyticsCapture analytics_;
};

TEST_F(CollectLetterTest, ANewWordWithOneOfTheLettersScoresOncePerLevel) {
  ASSERT_TRUE(Letters().Switch());
  ASSERT_EQ(Letters().letters(), "AE");
  struct Case {
    const char* word;
    SpeltCheckResult type;
    int score;
  };
  // The scores are running totals, so a row that repeats the number above it is a word that earned
  // nothing.
  for (const Case& c : {
           Case{"CAT", SpeltCheckResult::KeyWord, 1},
           Case{"CAT", SpeltCheckResult::KeyWord, 1},     // the wheel's and the grid's report of one word
           Case{"BOX", SpeltCheckResult::KeyWord, 1},     // none of the letters
           Case{"tea", SpeltCheckResult::KeyWord, 1},     // letters are compared exactly
           Case{"AREA", SpeltCheckResult::ExtraWord, 2},  // a bonus word, however many letters it holds
           Case{"EAR", SpeltCheckResult::WrongWord, 2},
           Case{"AE", SpeltCheckResult::None, 2},
       }) {
    Spell(c.word, c.type);
    EXPECT_EQ(Letters().score(), c.score) << c.word;
  }
  EXPECT_THAT(Saved().LoadCollectWords("en"), UnorderedElementsAre("CAT", "AREA"));
  // Checked in order, unlike the set above: the words wait to fly in the order in which they
  // scored.
  EXPECT_THAT(Saved().LoadAnimFlyWords("en"), ElementsAre("CAT", "AREA"));

  WinLevel();
  // The win empties the level's words, which is why CAT can score a second time and bring the
  // total from 2 to 3.
  EXPECT_THAT(Saved().LoadCollectWords("en"), IsEmpty());
  Spell("CAT");
  EXPECT_EQ(Letters().score(), 3);
  // The keys and forms of what players' devices already hold.
  EXPECT_EQ(Prefs::GetInt("collect_letter__score_en"), 3);
  // The weekly run since 2024-01-01 that is open, and the first that this player has seen.
  EXPECT_EQ(Prefs::GetString("collect_letter__user_times"), "158_1");
}

TEST_F(CollectLetterTest, AWonLevelUnlocksEveryStageThatThePointsCoverAndTheClaimGrantsThem) {
  SpellNew(12);
  // Twelve points already cover the first two stages, yet the current stage stays the first until
  // the level is won.
  EXPECT_EQ(Letters().curItem()->idx, 1);
  WinLevel();
  // 5 + 6 taken off, 1 left toward the third stage.
  EXPECT_EQ(Letters().score(), 1);
  EXPECT_EQ(Saved().LoadScore("en"), 1);
  EXPECT_EQ(Letters().curItem()->idx, 3);
  EXPECT_THAT(Saved().CanClaimIds(), ElementsAre(501101, 501102));
  EXPECT_EQ(Letters().GetItem(2)->detail->Status, RewardStatus::Claim);
  EXPECT_EQ(Letters().GetItem(3)->detail->Status, RewardStatus::Lock);

  const int coins = BagManager::Instance().GetItemNum(ItemId::Coin);
  // One call grants, marks the stages as rewarded and empties the waiting list. It returns what
  // was granted and whether a gift was among it.
  const auto [rewards, isGift] = Letters().GetRewards();
  EXPECT_THAT(rewards, ElementsAre(Hint{ItemId::Coin, 50}, Hint{30101, 1}));
  EXPECT_FALSE(isGift);
  EXPECT_EQ(BagManager::Instance().GetItemNum(ItemId::Coin), coins + 50);
  EXPECT_EQ(Letters().GetItem(1)->detail->Status, RewardStatus::Rewarded);
  EXPECT_TRUE(Saved().Claimed());
  EXPECT_THAT(Saved().CanClaimIds(), IsEmpty());
  // Both stages go out in a single event, their ids joined by a comma.
  EXPECT_THAT(analytics_.Of("fiesta_rewarded"), ElementsAre(HasSubstr(R"("fiesta_detail_id":"501101,501102")")));

  // Nothing waits: nothing granted, nothing sent.
  EXPECT_THAT(Letters().GetRewards().first, IsEmpty());
  EXPECT_THAT(analytics_.Of("fiesta_rewarded"), SizeIs(1));
}

TEST_F(CollectLetterTest, AGiftStageOpensItsGiftAtTheClaim) {
  // 5 + 6 + 8 is 19, just enough to unlock the third stage, the one with the gift, and leave no
  // points over.
  SpellNew(19);
  WinLevel();
  ASSERT_EQ(Letters().curItem()->idx, 4);
  const auto [rewards, isGift] = Letters().GetRewards();
  EXPECT_TRUE(isGift);
  // The gift item neither stays in the bag nor appears in the list: its contents take its place,
  // which makes the list longer than two.
  EXPECT_EQ(BagManager::Instance().GetItemNum(60001), 0);
  EXPECT_THAT(rewards, Not(Contains(testing::Field(&Hint::Id, 60001))));
  EXPECT_THAT(rewards, SizeIs(Gt(2)));
}

TEST_F(CollectLetterTest, EveryFlowThatTheEntryPlaysIsDesignedAndAGiftStageShowsABox) {
  auto& entry = Scene::Root().Add<CollectLetterBtn>("collect_letter");
  entry.InitView();
  RunFrames();
  TweenGraphView& flows = *entry.Get<TweenGraphView>();
  for (const std::string_view id : {"letteranim", "ItemAnimPath", "ItemAnimPathbox", "ItemPoint1", "ItemPoint2",
                                    "backanim", "GiftContent", "GiftContentscale"}) {
    // The flows are looked up by name, so a renamed or missing one shows up only in the result of
    // Play.
    EXPECT_TRUE(flows.Play(id)) << id;
    RunFrames(1s);
  }
  EXPECT_TRUE(entry.Find("item_point")->Get<TweenGraphView>()->Play("zimulizi1"));

  CollectLetterItemVisual& item = entry.GetItemVisual();
  item.Setup(Letters().GetItem(3));
  ASSERT_TRUE(item.IsGift());
  ASSERT_NE(item.giftSpine(), nullptr);
  EXPECT_EQ(item.giftTransform(), item.giftSpine());
  // The same visual is set up again for a plain stage, as happens when the entry moves on from one
  // stage to another.
  item.Setup(Letters().GetItem(1));
  EXPECT_TRUE(item.Get<TweenGraphView>()->Play("xiaoshi"));
}

TEST_F(CollectLetterTest, TheLastStageEndsTheScoringAndTheNextRunStartsOver) {
  SpellNew(60);
  WinLevel();
  EXPECT_TRUE(Letters().lastComplete());
  EXPECT_EQ(Letters().curItem()->idx, 6);
  // The six stages need 56 points in all, so 60 leave 4. The saved score keeps those 4, while the
  // manager shows the last stage's full 15.
  EXPECT_EQ(Letters().score(), 15);  // a full bar on the last stage
  EXPECT_EQ(Saved().LoadScore("en"), 4);
  EXPECT_THAT(Saved().CanClaimIds(), SizeIs(6));
  // It is a new word holding both letters, and the win has cleared the level's words, so only the
  // finished run keeps it from scoring.
  Spell("CATERPILLAR");
  EXPECT_EQ(Letters().score(), 15);
  Letters().GetRewards();

  CloseTheRun();
  // Progress goes, the first claim stays, and the next run's words score from its first stage.
  EXPECT_TRUE(Saved().Claimed());
  EXPECT_THAT(Saved().UnlockIds(), IsEmpty());
  EXPECT_EQ(Saved().LoadScore("en"), 0);
  ASSERT_TRUE(Letters().Switch());
  EXPECT_FALSE(Letters().lastComplete());
  EXPECT_EQ(Letters().curItem()->idx, 1);
  EXPECT_EQ(Letters().GetItem(1)->detail->Status, RewardStatus::Lock);
  Spell("CATERPILLAR");
  // The 4 points left from the old run are not carried over, so this word makes 1 and not 5.
  EXPECT_EQ(Letters().score(), 1);
}

TEST_F(CollectLetterTest, TheEntrysRiseThroughStagesOutlastsTheStagesBeingBuiltAnew) {
  auto& entry = Scene::Root().Add<CollectLetterBtn>("collect_letter");
  entry.InitView();
  SpellNew(12);
  WinLevel();
  // Minus one tells a callback that never ran from one that reports no stages.
  int risen = -1;
  entry.TryPlayAddProgressAnim([&](int stages) { risen = stages; }, {});

  // A refreshed run makes its stages again: while the first bar fills, and while its item turns into the next
  // stage's. The rise goes on, with the new stages, to its end.
  RunFrames(0.2s);
  Letters().Init();
  const TweenGraphView& item = *entry.Get<TweenGraphView>();
  // The frame count is bounded so that a flow that never starts fails the assertion below instead
  // of hanging the test.
  for (int frame = 0; frame < 600 && !item.IsPlaying("ItemPoint1"); ++frame) RunFrames();
  ASSERT_TRUE(item.IsPlaying("ItemPoint1"));
  Letters().Init();
  RunFrames(10s);
  // Twelve points pass the stages of 5 and 6, so two are reported, although the stage objects were
  // replaced twice on the way.
  EXPECT_EQ(risen, 2);
}

TEST_F(CollectLetterTest, EachLanguageKeepsItsOwnWordsAndScore) {
  Spell("CAT");
  MultiLanguageManager::Instance().ChangeLanguage("ru");
  EXPECT_EQ(Letters().languageCode(), "ru");
  EXPECT_EQ(Letters().score(), 0);
  Spell("КОТ");
  // The Latin letters of CAT are different characters from the Cyrillic ones that look like them,
  // so the two words together earn one point.
  Spell("CAT");
  EXPECT_EQ(Letters().score(), 1);
  EXPECT_EQ(Letters().lettersIconSmallPath(), "UIImage/collect_letter/letter_icon/fiesta_icn_ru_02");

  // A language without letters switches the activity off.
  UseRemoteValues(R"({"CollectLetter": {"letter": {"letters": ["en_AE", "ru_АО"]}}})");
  EventCenter::Send(CollectLetterEvent::OnQvFetched);
  MultiLanguageManager::Instance().ChangeLanguage("it");
  // Italian has no entry in the new list. CASA holds an A, but it earns nothing, and the English
  // score is still 1 after switching back.
  EXPECT_FALSE(Letters().Switch());
  Spell("CASA");
  MultiLanguageManager::Instance().ChangeLanguage("en");
  EXPECT_EQ(Letters().score(), 1);
  EXPECT_EQ(Saved().LoadScore("ru"), 1);
}

TEST_F(CollectLetterTest, TheHomePageAnimatesOnlyAfterALevelWasPassed) {
  // The saved level equals the player's, so showing the home page sets no flag. At 46 the flag is
  // set and 46 is stored for the next comparison.
  Saved().SetCheckLevel(45);
  EventCenter::Send(CollectLetterEvent::OnHomeUIShow);
  EXPECT_FALSE(Saved().AnimPassLevelCollect());
  SetTopLevel(46);
  EventCenter::Send(CollectLetterEvent::OnHomeUIShow);
  EXPECT_TRUE(Saved().AnimPassLevelCollect());
  EXPECT_EQ(Saved().CheckLevel(), 46);
}

TEST_F(CollectLetterTest, BadLetterEntriesAreSkipped) {
  // An entry is a language and its letters around a single underscore: "broken" has none and
  // "a_b_c" has two. The Russian entry stands after both, so it is found only if reading goes on
  // past them.
  UseRemoteValues(R"({"CollectLetter": {"letter": {"letters": ["en_AE", "broken", "a_b_c", "ru_О"]}}})");
  EventCenter::Send(CollectLetterEvent::OnQvFetched);
  EXPECT_EQ(Letters().letters(), "AE");
  MultiLanguageManager::Instance().ChangeLanguage("ru");
  EXPECT_EQ(Letters().letters(), "О");
}

}  // namespace
