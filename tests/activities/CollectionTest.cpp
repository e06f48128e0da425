/*
 * Takes collection pieces from the bag to the album: their unseen progress, the claim of a full
 * collection and of the album's head, the exchange of surplus pieces for coins, and the rule that
 * steers gift draws towards a neglected group. Pieces enter through BagManager, and the album
 * manager picks up the change and keeps its own marks of what was animated and what was opened.
 * The modifier has counters of its own and is used in two steps, NeedModify and then Modify. The
 * last tests show the pop-ups and tap them after letting frames run.
 */
#include <gmock/gmock.h>

#include "activities/collection/CollectionActivityGiftOpenModifier.h"
#include "activities/collection/CollectionActivityManager.h"
#include "activities/collection/CollectionDetailCon.h"
#include "activities/collection/CollectionDetailShow.h"
#include "activities/collection/CollectionPop.h"
#include "activities/collection/CollectionPops.h"
#include "activities/core/Conditions.h"
#include "activities/core/NewActivityManager.h"
#include "config/ItemId.h"
#include "config/tables/ActivityTables.h"
#include "core/EventCenter.h"
#include "core/TimerManager.h"
#include "economy/bag/BagManager.h"
#include "support/ActivityPlayer.h"
#include "support/AnalyticsCapture.h"
#include "support/Frames.h"
#include "support/LocalClock.h"
#include "support/LogCapture.h"
#include "support/RemoteValues.h"
#include "support/TopLevel.h"
#include "ui/kit/Kit.h"

using namespace testing;

namespace {

// The Las Vegas album runs on 2027-01-04. Its collection 50101 asks for 4 pieces and is in group 1 with 50102.
constexpr int kPiece = 50101, kOther = 50102, kGroup = 1;

class CollectionTest : public Test {
 protected:
  void SetUp() override {
    StartActivityPlayer();  // Monday 2027-01-04 10:00
    SetTopLevel(12);
    NewActivityManager::Instance().Init();
  }
  // Looked up anew at each call and dereferenced at once, so it may be used only after the setup
  // has initialised the activity manager.
  static CollectionActivityManager& Album() {
    return *NewActivityManager::Instance().GetActivityManagerByType<CollectionActivityManager>(
        NewActivityType::TYPE_COLLECTION);
  }
  static void Give(int item, int num) { BagManager::Instance().AddItem(item, num, true); }
  static int Held(int item) { return BagManager::Instance().GetItemNum(item); }
  static ActivityDetail& Detail(int id) { return *Album().GetActivityDetail(id); }
  // Copies the entries into standard tuples that the matchers can compare: the collection's id,
  // the count reached, and how much of it has not been shown as growth yet.
  static std::vector<std::tuple<int, int, int>> Entries() {
    std::vector<std::tuple<int, int, int>> entries;
    for (const auto& entry : Album().ProgressAddedButNotConfirmDetails())
      entries.emplace_back(entry.Item1, entry.Item2, entry.Item3);
    return entries;
  }

  /// So that the pity alone decides.
  static void WithoutExperienceRules() {
    // Empties the table of experience rules, which can otherwise demand a piece on the very first
    // draw, long before a counter reaches its maximum.
    UseRemoteValues(R"({"CollectionExperience": {"collection_each_num": {"num": {}}}})");
  }

  AnalyticsCapture analytics_;
};

TEST_F(CollectionTest, PiecesFromTheBagGrowTheUnseenProgressUntilTheCollectionIsFull) {
  ASSERT_TRUE(Album().IsOpen());
  ActivityData& album = *Album().GetNearlyActivity();
  EXPECT_EQ(album.ActivityId, NewActivityId::ID_COLLECTION_LASVEGAS);
  EXPECT_EQ(Album().GetActivityDataToShow(), nullptr);  // no piece received yet

  Give(kPiece, 1);
  EXPECT_THAT(Entries(), ElementsAre(std::tuple{kPiece, 1, 1}));
  EXPECT_TRUE(Album().IsNeedClick(album.ActivityId));
  EXPECT_EQ(Album().GetActivityDataToShow(), &album);
  Give(kPiece, 2);
  // Nothing was confirmed in between, so the growth adds up: 1 and then 2 make 3.
  EXPECT_THAT(Entries(), ElementsAre(std::tuple{kPiece, 3, 3}));

  // Two marks are kept for each collection. This one says that the growth was animated, so the
  // progress offset drops to 0, while all 3 pieces still count as new until the collection is
  // opened.
  Album().OnCollectionDetailProgressed(kPiece);
  EXPECT_EQ(Album().GetCollectionProgressValueOffset(kPiece), 0);
  EXPECT_EQ(Album().GetCollectionDetailNewOffset(kPiece), 3);
  Give(kPiece, 2);  // 3 -> 5 passes the target of 4
  // Growth is counted from the animated value, 5 less 3, and is not cut off at the target.
  EXPECT_THAT(Entries(), ElementsAre(std::tuple{kPiece, 5, 2}));
  Give(kPiece, 1);  // the last value is at the target now: nothing grows
  EXPECT_THAT(Entries(), ElementsAre(std::tuple{kPiece, 5, 2}));
  EXPECT_EQ(Detail(kPiece).Status, RewardStatus::Claim);

  // Opening the collection moves the second mark as well and takes the entry off the list.
  Album().OnCollectionDetailClickedCaseWaitClick(kPiece);
  EXPECT_THAT(Entries(), IsEmpty());
  EXPECT_FALSE(Album().IsCollectionDetailWaitClick(kPiece));

  // The head detail's item is the album stamp, never a piece of its own.
  const int headItem = album.Details.front()->GetCondition<ItemCondition>()->ItemId();
  Give(headItem, 1);
  EXPECT_THAT(Entries(), IsEmpty());
}

TEST_F(CollectionTest, AsManyPiecesAsABackupMayBringAreKeptByTheAlbumsMarks) {
  LogCapture log;
  // The mark starts at 0, below the target, so the whole amount is recorded at once, as in the
  // step from 3 to 5 above.
  Give(kPiece, 1'000'001);
  Album().OnRegistSuccess();  // as the next start reads them
  EXPECT_THAT(Entries(), ElementsAre(std::tuple{kPiece, 1'000'001, 1'000'001}));
  EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(CollectionTest, ClaimingACollectionPaysCountsTowardsTheAlbumAndIsReported) {
  Give(kPiece, 4);
  ActivityData& album = *Album().GetNearlyActivity();
  const int coins = Held(ItemId::Coin);
  ASSERT_TRUE(Detail(kPiece).GetReward(true));
  EXPECT_GT(Held(ItemId::Coin), coins);
  // The claim also clears the waiting click, so a claimed collection does not have to be opened
  // separately.
  EXPECT_FALSE(Album().IsNeedClick(album.ActivityId));
  // The progress is the number of collections claimed in this album so far, not the number of
  // pieces.
  EXPECT_THAT(analytics_.Of("collection_item"), ElementsAre(R"({"item":50101,"progress":1})"));
  // The mark is stored under the id as text. Taking the type from the field itself keeps the
  // comparison right whatever container it uses.
  EXPECT_EQ(Album().GetLocalData().at(std::to_string(kPiece)).value, (decltype(LocalDataValue::value){1}));

  // Every collection claimed makes the head claimable.
  for (std::size_t i = 1; i < album.Details.size(); ++i) {
    ActivityDetail& detail = *album.Details[i];
    // The collection claimed above is passed over. Each of the others gets exactly its target,
    // which makes it claimable at once.
    if (detail.Status == RewardStatus::Rewarded) continue;
    const auto* condition = detail.GetCondition<ItemCondition>();
    Give(condition->ItemId(), condition->Target());
    ASSERT_TRUE(detail.GetReward(true)) << detail.DetailId;
  }
  EXPECT_EQ(album.Details.front()->Status, RewardStatus::Claim);
  EXPECT_TRUE(album.Details.front()->GetReward(true));
  EXPECT_THAT(analytics_.Of("collection_item"), SizeIs(8));  // the head is not a collection
}

TEST_F(CollectionTest, SurplusPiecesBecomeCoins) {
  const int price = DataItem::Get(kPiece)->coin_price;
  Give(kPiece, 6);  // target 4; the pop-up shows two rows: 1 now, 1 after it
  Hint row{kPiece, 1};
  const int coins = Held(ItemId::Coin);
  // The second argument is the number of pieces in the rows still to come. Of the 6 held, taking
  // off this row and the one after it leaves 4, the full target, so this row is all surplus.
  EXPECT_TRUE(Album().CheckRewardExchange(row, 1));
  // The row is rewritten in place, so the pop-up shows the coins that were paid. One piece leaves
  // the bag for them, not both surplus ones.
  EXPECT_EQ(row, (Hint{ItemId::Coin, price}));
  EXPECT_EQ(Held(kPiece), 5);
  EXPECT_EQ(Held(ItemId::Coin), coins + price);

  Hint inNeed{kOther, 1};
  Give(kOther, 1);
  // With one piece held of those still needed, the row and the bag stay as they are.
  EXPECT_FALSE(Album().CheckRewardExchange(inNeed, 0));
  EXPECT_EQ(inNeed, (Hint{kOther, 1}));
  Hint coinRow{ItemId::Coin, 10};
  EXPECT_FALSE(Album().CheckRewardExchange(coinRow, 0));
}

TEST_F(CollectionTest, AnEndedAlbumsPiecesAllBecomeCoinsWhileALaterAlbumRuns) {
  SetLocalTime(DateTime(2027, 1, 26, 10));  // Las Vegas ended on the 25th; the Danube's album runs
  // The album changes over when the timers tick, not when the clock is set.
  for (int tick = 0; tick < 3; ++tick) TimerManager::Instance().Update(1s);
  ASSERT_EQ(Album().GetNearlyActivity()->ActivityId, NewActivityId::ID_COLLECTION_DANUBE);
  ASSERT_FALSE(Detail(kPiece).GetActivityData().IsRunning());
  const int price = DataItem::Get(kPiece)->coin_price;
  // Two pieces are below the target of 4 and would be kept in a running album, so it is the
  // album's end alone that turns both into coins.
  Give(kPiece, 2);
  Hint ended{kPiece, 2};
  EXPECT_TRUE(Album().CheckRewardExchange(ended, 0));
  EXPECT_EQ(ended, (Hint{ItemId::Coin, 2 * price}));
  EXPECT_EQ(Held(kPiece), 0);

  constexpr int kDanubePiece = 50201;  // its collection asks for 4
  Give(kDanubePiece, 1);
  Hint running{kDanubePiece, 1};
  EXPECT_FALSE(Album().CheckRewardExchange(running, 0)) << "the running album's piece goes to its collection";
  EXPECT_EQ(Held(kDanubePiece), 1);
}

TEST_F(CollectionTest, EncouragementFollowsTheCountHeld) {
  EXPECT_EQ(CollectionActivityManager::GetCollectionEncourageKey(kPiece), std::nullopt);
  Give(kPiece, 1);
  EXPECT_EQ(CollectionActivityManager::GetCollectionEncourageKey(kPiece), "collection_encourage_first");
  Give(kPiece, 1);
  EXPECT_EQ(CollectionActivityManager::GetCollectionEncourageKey(kPiece), std::nullopt);
  // Three of 4 leaves one piece missing, which brings the second message. With none or two held
  // there is no message, nor is there one for an item outside the collections.
  Give(kPiece, 1);
  EXPECT_EQ(CollectionActivityManager::GetCollectionEncourageKey(kPiece), "collection_encourage_almost");
  EXPECT_EQ(CollectionActivityManager::GetCollectionEncourageKey(ItemId::Coin), std::nullopt);
}

TEST_F(CollectionTest, PityCountsEveryPieceAndOwesTheGroupAPieceAtItsMaximum) {
  WithoutExperienceRules();
  CollectionActivityGiftOpenModifier modifier;
  const int max = DataCollection::Get(kPiece)->group_max;
  const int otherGroupPiece = 50103;  // group 2
  // The draw holds a piece, but of another group, so each pass raises the counter of group 1 by
  // one.
  std::vector<Hint> draw{{ItemId::Coin, 20}, {otherGroupPiece, 1}};
  for (int i = 1; i < max; ++i) {
    ASSERT_FALSE(modifier.NeedModify(1, draw)) << i;
    EXPECT_EQ(modifier.GroupCount(kGroup), i);
  }
  // The loop stops one short of the maximum, so the next draw is the first that has to be changed.
  EXPECT_EQ(modifier.CollectionOpenCount(), max - 1);
  draw[1].Num = 2;  // the replaced entry's count is lost
  // NeedModify does the counting and tells whether a piece is due. Modify then replaces the entry,
  // sets its count to 1 and resets the group's counter.
  ASSERT_TRUE(modifier.NeedModify(1, draw));
  modifier.Modify(draw);
  EXPECT_EQ(draw[0], (Hint{ItemId::Coin, 20}));
  EXPECT_THAT(draw[1].Id, AnyOf(kPiece, kOther));
  EXPECT_EQ(draw[1].Num, 1);
  EXPECT_EQ(modifier.GroupCount(kGroup), 0);
  // The total counts pieces rather than draws: the last draw held 2, so max - 1 becomes max + 1.
  // The two single pieces below bring it to max + 3.
  EXPECT_EQ(modifier.CollectionOpenCount(), max + 1);

  // A piece of the group itself resets its counter; a draw without pieces counts for nothing.
  EXPECT_FALSE(modifier.NeedModify(1, {{otherGroupPiece, 1}}));
  EXPECT_EQ(modifier.GroupCount(kGroup), 1);
  EXPECT_FALSE(modifier.NeedModify(1, {{kOther, 1}}));
  EXPECT_EQ(modifier.GroupCount(kGroup), 0);
  EXPECT_FALSE(modifier.NeedModify(1, {{ItemId::Coin, 5}}));
  EXPECT_EQ(modifier.CollectionOpenCount(), max + 3);
}

TEST_F(CollectionTest, AFreshInstallsFirstPieceIsOfTheFirstGroup) {
  CollectionActivityGiftOpenModifier modifier;
  std::vector<Hint> draw{{ItemId::Coin, 20}, {50103, 1}};
  // The shipped experience rules are in force here, so the first draw is changed at once instead
  // of after a full count.
  ASSERT_TRUE(modifier.NeedModify(1, draw));
  modifier.Modify(draw);
  EXPECT_THAT(draw[1], AnyOf(Hint{kPiece, 1}, Hint{kOther, 1}));
  // Once the group has a piece, the rule for the third piece asks for exactly one held.
  Give(kPiece, 2);
  EXPECT_FALSE(modifier.NeedModify(1, {{50103, 2}}));
}

TEST_F(CollectionTest, TheGuaranteedPieceIsOneTheCollectionsStillNeed) {
  WithoutExperienceRules();
  CollectionActivityGiftOpenModifier modifier;
  // The target is 4, so 9 held means a need of -5.
  Give(kPiece, 9);  // far beyond its target: a weight below zero must not pick it
  const int max = DataCollection::Get(kPiece)->group_max;
  for (int round = 0; round < 5; ++round) {
    modifier.ClearData();  // each round from fresh counters, so that only group 1 comes due
    std::vector<Hint> draw{{50103, 1}};
    bool modified = false;
    // Draws until the group's piece comes due and stops there, so Modify is called only after
    // NeedModify has answered true.
    for (int i = 0; i < max && !modified; ++i) modified = modifier.NeedModify(1, draw);
    ASSERT_TRUE(modified);
    modifier.Modify(draw);
    // kOther is the one collection of the group that is still short. Five rounds give a wrong
    // choice several chances to show itself.
    EXPECT_EQ(draw[0].Id, kOther);
  }
}

}  // namespace

namespace {

// Waits a second before looking up the position, so a control that moves while the panel opens is
// hit where it comes to rest. The name has to exist, as the result is used unchecked.
void Tap(UIPanel& panel, std::string_view name) {
  RunFrames(1s);
  TapAt(panel.Find(name)->WorldPosition());
}

}  // namespace

TEST_F(CollectionTest, AClaimPopUpPaysAndLeavesAndARefusedClaimLeavesAtOnce) {
  struct Case {
    int pieces;
    bool granted;
  };
  // The refused case claims kOther, which is never given any pieces in this test, and the granted
  // one claims kPiece at its target.
  for (const Case test : {Case{0, false}, Case{4, true}}) {
    SCOPED_TRACE(test.pieces);
    if (test.pieces) Give(kPiece, test.pieces);
    const int coins = Held(ItemId::Coin);
    auto* pop = UI().ShowPanel<CollectionFinishPop>();
    pop->RefreshDetail(Detail(test.granted ? kPiece : kOther));
    UI().HandleUIBackAction();  // the back key neither closes it nor reaches what is under it
    RunFrames(0.5s);
    EXPECT_TRUE(pop->IsOpen());
    Tap(*pop, "claim");
    // A granted claim gets longer to leave than a refused one, which has to be gone within a
    // second.
    RunFrames(test.granted ? 4s : 1s);
    EXPECT_FALSE(pop->IsOpen());
    EXPECT_EQ(Held(ItemId::Coin), coins + (test.granted ? 100 : 0));
  }
}

TEST_F(CollectionTest, AGrandPrizeThatCannotBeClaimedDoesNotHoldThePlayer) {
  ActivityDetail& head = *Album().GetHeadDetail();
  auto* pop = UI().ShowPanel<CollectionRewardPop>();
  pop->RefreshDetail(head);  // locked: the grant is refused
  Tap(*pop, "claim");
  RunFrames(1s);
  // The refused claim still closes the pop-up. Since the head is not marked as rewarded, it can be
  // claimed later.
  EXPECT_FALSE(pop->IsOpen());
  EXPECT_NE(head.Status, RewardStatus::Rewarded);
}

TEST_F(CollectionTest, TheNewMarkShowsOnlyWhenEveryPieceHeldIsUnseen) {
  ActivityData& album = *Album().GetNearlyActivity();
  Give(kPiece, 2);  // both since the last visit
  Give(kOther, 1);
  // Opening kOther marks its first piece as seen, so after the next one 2 are held but 1 is new.
  // Of kPiece both are new.
  Album().OnCollectionDetailClickedCaseWaitClick(kOther);
  Give(kOther, 1);  // one of the two seen already
  auto* pop = UI().ShowPanel<CollectionPop>();
  pop->OnActivityRefresh(album);
  RunFrames(1s);
  const auto& views = pop->Page()->SubDetails();
  // The eight views are the album's collections without its head, with kPiece first and kOther
  // second. The size is asserted because the views are indexed next.
  ASSERT_THAT(views, SizeIs(8));
  EXPECT_TRUE(views[0]->WaitClickItem()->IsActive());
  EXPECT_FALSE(views[1]->WaitClickItem()->IsActive());
  // Shown once, the pieces count as animated but stay new until the collection is opened.
  EXPECT_EQ(Album().GetCollectionProgressValueOffset(kPiece), 0);
  EXPECT_EQ(Album().GetCollectionDetailNewOffset(kPiece), 2);
  // Two refreshes while its shine plays leave one shine.
  views[0]->OnDetailRefresh(Detail(kPiece));
  views[0]->OnDetailRefresh(Detail(kPiece));
  // A second refresh must not stack another effect on the one still playing, so the container
  // holds a single child.
  EXPECT_EQ(views[0]->ProgressFlashContainer().Children().size(), 1u);
  pop->Close();
}

// The number at the end is written anew without its leading zeros and gets "_1" after it: clt_007
// becomes clt_7_1, and 020 becomes 20, keeping its last zero. The items_nopack folder is replaced
// by items_reward, while other folders stay.
TEST(CollectionRewardDetailShow, TheShadowOfASouvenirIsItsRewardPictureWithoutLeadingZeros) {
  for (const auto& [image, shadow] : std::vector<std::pair<std::string, std::string>>{
           {"Collection/LasVegas/piece_1", "Collection/LasVegas/piece_1_1"},
           {"UIImage/items_nopack/clt_007", "UIImage/items_reward/clt_7_1"},
           {"clt_100_020", "clt_100_20_1"},
       })
    EXPECT_EQ(CollectionRewardDetailShow::ShadowAddress(image), shadow);
}
