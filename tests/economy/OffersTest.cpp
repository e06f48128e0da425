/*
 * Checks the player's tier, the purchase bonus with its milestones, and the recommended packs, all
 * through the singletons that hold the saved state. A purchase reaches the bonus as a
 * PurchaseSuccess event while spend is added to the play data by hand, so a test can give either
 * one without the other. The tier moves at once with the spend, but the shop waits for the home
 * page to show, and the bonus list is rebuilt by a later Init or TryReinit. Calling Init a second
 * time plays the part of a restart.
 */
#include <gmock/gmock.h>

#include <set>

#include "core/EventCenter.h"
#include "economy/bag/BagManager.h"
#include "economy/payreward/DPayReward.h"
#include "economy/payreward/PayRewardItemVisual.h"
#include "economy/payreward/PayRewardManager.h"
#include "economy/payreward/PayRewardUI.h"
#include "economy/recommend/DRecommendPack.h"
#include "economy/recommend/RecommendPackManager.h"
#include "economy/shop/IAPManager.h"
#include "economy/shop/ShopDataManager.h"
#include "economy/tiers/UserIdentityManager.h"
#include "save/DPlayData.h"
#include "save/DUser.h"
#include "services/modules/SysModules.h"
#include "support/AnalyticsCapture.h"
#include "support/Frames.h"
#include "support/LocalClock.h"
#include "support/RealTables.h"
#include "support/RemoteValues.h"
#include "support/TopLevel.h"
#include "ui/kit/Purchase.h"
#include "ui/panel/UIManager.h"

using namespace testing;
using enum PayRewardState;

namespace {

/// A player of the classic economy at level 20, late in the evening, with the store open.
class OffersTest : public Test {
 protected:
  void SetUp() override {
    // One hour before midnight, so a short advance crosses into a new calendar day while the
    // number of full 24-hour periods stays the same.
    SetLocalTime(DateTime(2027, 1, 4, 23, 0, 0));
    UseShippedRemoteValues();
    // Laid over the shipped values, so it has to come after them. Half a day gives the bonus 43200
    // s, which the closing-time test counts out to the second.
    UseRemoteValues(R"({"NewCurrency": {"economy_switch": 0}, "PayReward": {"duration_days": 0.5}})");
    LoadRealTables();
    play_.Init();
    bag_.Init();
    SetTopLevel(20);
    tiers_.Init();
    bonus_.Init();
    IAPManager::Instance().Init();
    // Gives the store time to answer, so that the tests start with products to ask about.
    RunFrames(0.1s);
  }

  void ShowHome() { tiers_.TryTriggerUserIdentityController(UserIdentityControllerTriggerChance::Home_Main); }
  std::vector<PayRewardState> States() {
    // Refreshed first, so that the states read below take in the latest spend and claims.
    bonus_.RefreshAllItemState();
    std::vector<PayRewardState> states;
    for (const auto& item : bonus_.PayRewardItems()) states.push_back(item->State());
    return states;
  }
  // Claims the first `count` milestones whatever they ask for, by forcing the head to Claim before
  // taking its reward. GetReward removes the item and the next one moves up, so the list must hold
  // at least `count` items or front() is called on an empty list.
  void CollectMilestones(int count) {
    while (count-- > 0) {
      // Copied rather than bound by reference, because GetReward takes this entry out of the list
      // while the item is still in use.
      const PayRewardItemPtr head = bonus_.PayRewardItems().front();
      head->ChangeState(Claim);
      bonus_.GetReward(head);
    }
  }

  DPlayData& play_ = DPlayData::Instance();
  BagManager& bag_ = BagManager::Instance();
  ShopDataManager& shop_ = ShopDataManager::Instance();
  UserIdentityManager& tiers_ = UserIdentityManager::Instance();
  PayRewardManager& bonus_ = PayRewardManager::Instance();
  RecommendPackManager& packs_ = RecommendPackManager::Instance();
};

// The amounts sit on the edges of the tiers: 19.98 is still R3 and 19.99 is already R2.
TEST_F(OffersTest, TheTierFollowsTheSpend) {
  using namespace UserIdentity;
  const std::pair<float, int> cases[] = {{0.5f, Organic}, {0.99f, R3}, {19.98f, R3}, {19.99f, R2}, {89.99f, R1}};
  for (const auto& [spend, tier] : cases) {
    // Replaces the total instead of adding to it. Added up, the third case would stand at 21.47
    // and come out as R2.
    play_.ResetCostInfo(spend, Clock::UnixSeconds());
    EXPECT_EQ(tiers_.GetUserIdentity(), tier) << spend;
  }

  // The shop changes only when the home page shows.
  EXPECT_TRUE(shop_.IsProductShowInShop("word_pack_101"));
  // The loop left the spend at 89.99, so the tier is R1 already, yet the pack stays in the shop
  // until this call.
  ShowHome();
  EXPECT_FALSE(shop_.IsProductShowInShop("word_pack_101"));
}

TEST_F(OffersTest, OnlyAnExactCampaignGivesItsTier) {
  using namespace UserIdentity;
  // The first entry spells out std::pair because the element type is worked out from it; the bare
  // braces after it could not supply one. "Spring-Vo" merely ends in a known campaign and must
  // stay Organic.
  for (const auto& [campaign, tier] :
       {std::pair{"-Gold", Gold}, {"-Soil", Soil}, {"-Vo", Vo}, {"Spring-Vo", Organic}}) {
    SysModules::Instance().AppsFlyer().UpdateConversionData(fmt::format(R"({{"campaign": "{}"}})", campaign));
    EXPECT_EQ(UserIdentityManager::GetDefaultIdentity(), tier) << campaign;
  }
}

TEST_F(OffersTest, ANonPayerIsStoneFromTheThirdCalendarDayUntilAPurchase) {
  AnalyticsCapture analytics;
  // 48 hours from 23:00 is 23:00 two days on, still too early. The 2 hours added below reach 01:00
  // of the next date, only 50 hours in, so dates are counted and not elapsed time.
  Clock::Advance(48h);
  tiers_.CheckUserIdentity();
  EXPECT_EQ(tiers_.GetUserIdentity(), UserIdentity::Organic);
  Clock::Advance(2h);
  tiers_.CheckUserIdentity();
  // A single event is expected, so the first check, which changed nothing, must not have reported
  // one.
  EXPECT_THAT(analytics.Of("user_rank_up"), ElementsAre(HasSubstr(R"("rank_before":5,"rank_after":8)")));

  play_.AddCost(0.99f);
  Clock::Advance(30 * 24h);
  tiers_.CheckUserIdentity();
  EXPECT_EQ(tiers_.GetUserIdentity(), UserIdentity::R3);
}

TEST_F(OffersTest, APurchaseUnlocksOnlyTheOpenMilestoneAndItPaysOnce) {
  EventCenter::Send(IapEvent::PurchaseSuccess, "word_coin_101");
  EXPECT_THAT(States(), ElementsAre(Claim, Lock, Lock, Lock, Lock, Lock));

  CollectMilestones(3);
  // This product leaves the open milestone as it is.
  EventCenter::Send(IapEvent::PurchaseSuccess, "word_coin_102");
  EXPECT_THAT(States(), ElementsAre(Open, Lock, Lock));
  play_.AddCost(4.99f);
  EventCenter::Send(IapEvent::PurchaseSuccess, "word_coin_101");
  EXPECT_THAT(States(), ElementsAre(Claim, Claim, Lock));

  // The rise in tier does not take away what was paid for.
  ShowHome();
  bonus_.Init();
  EXPECT_THAT(States(), ElementsAre(Claim, Claim, Lock));

  const int coins = bag_.GetItemNum(ItemId::Coin);
  const PayRewardItemPtr bought = bonus_.PayRewardItems().front();
  bonus_.GetReward(bought);
  // The item is still held here after it has left the list, and a second claim on it must give
  // nothing; the coins below rise by 100 once.
  EXPECT_THAT(bonus_.GetReward(bought), IsEmpty());
  EXPECT_EQ(bag_.GetItemNum(ItemId::Coin), coins + 100);

  // The spend counts as soon as its milestone is the first.
  CollectMilestones(1);
  EXPECT_THAT(States(), ElementsAre(Claim));

  // Nothing paid for is left, so the screen's next opening starts the new tier's list.
  bonus_.TryReinit();
  EXPECT_THAT(States(), SizeIs(8));
}

TEST_F(OffersTest, ARiseInTierStartsTheMilestonesOverAlsoAcrossARestart) {
  CollectMilestones(6);
  EXPECT_FALSE(bonus_.Switch());
  play_.AddCost(0.99f);
  ShowHome();
  EXPECT_TRUE(bonus_.Switch());

  bonus_.Init();
  EXPECT_THAT(States(), ElementsAre(Claim, Lock, Lock, Lock, Lock, Lock, Lock, Lock));
  // Init has used up the request to start over, so a later start keeps the progress made since.
  EXPECT_FALSE(DPayReward::Instance().IsReset());

  // From one high tier to another the list stays.
  CollectMilestones(1);
  // The total is now 50.99, which lies between 19.99 and 89.99 and so lifts the tier from R3 to
  // R2. The list of 8 less the one collected must survive that.
  play_.AddCost(50);
  ShowHome();
  bonus_.Init();
  EXPECT_THAT(States(), SizeIs(7));
}

TEST_F(OffersTest, TheBonusClosesAtTheTimeFirstSet) {
  ASSERT_TRUE(bonus_.Switch());
  UseRemoteValues(R"({"PayReward": {"duration_days": 30}})");
  // One second short of the 43200 s fixed in SetUp. The 30 days set above come too late to move
  // the end, and the end itself already counts as closed.
  Clock::Advance(43199s);
  EXPECT_TRUE(bonus_.Switch());
  Clock::Advance(1s);
  EXPECT_FALSE(bonus_.Switch());
}

TEST_F(OffersTest, AskingAboutTheBonusScreenDoesNotUseUpANewReward) {
  DPayReward::Instance().SetFirstShown(true);
  EXPECT_TRUE(bonus_.CanShowPayRewardUI());
  // Asked twice on purpose: a question that used up the reward would answer false the second time.
  // Showing the screen is what uses it up.
  ASSERT_TRUE(bonus_.CanShowPayRewardUI());
  bonus_.ShowPayRewardUI();
  EXPECT_FALSE(bonus_.CanShowPayRewardUI());
}

TEST_F(OffersTest, TheCurrencySignKeepsNothingOfTheNumber) {
  // The price has a decimal comma and a no-break space before the sign, so dropping only digits,
  // points and plain spaces would leave something behind.
  shop_.AddProduct("word_coin_103", "", "EUR", 4.99f, "4,99\u00a0€");
  EXPECT_EQ(bonus_.PayRewardItems().back()->GetSymbol(), "€");
}

TEST_F(OffersTest, PacksAreRecommendedInTurnUntilOneIsBought) {
  auto& saved = DRecommendPack::Instance();
  EXPECT_EQ(packs_.GetPopupPackId(false), "word_pack_101");
  saved.SetIsShownRecommendPack(true);
  // Covers a step forward, the wrap from the last pack to the first, and a saved id that is no
  // longer on the list, which starts the round again.
  for (const auto& [last, next] : {std::pair{"word_pack_101", "word_pack_102"},
                                   {"word_pack_105", "word_pack_101"},
                                   {"word_pack_gone", "word_pack_101"}}) {
    saved.SetLastProductId(last);
    EXPECT_EQ(packs_.GetPopupPackId(false), next);
  }
  for (const char* id : {"word_pack_103", "word_coin_106", "word_pack_102"}) packs_.AddPurchasedProductId(id);
  // Not the pack added last, which was 102, nor the coin product with the higher number.
  EXPECT_EQ(packs_.GetPopupPackId(false), "word_pack_103");
}

TEST_F(OffersTest, UsingAHintUpPutsAPackOnTheHomePageOutsideTheCoolDown) {
  packs_.TryClearUsedItem();
  EXPECT_FALSE(packs_.CheckUsedItemRecommendPack());
  packs_.AddUsedItem(ItemId::PaperPlane);
  packs_.TryClearUsedItem();  // The same level again.
  // The cool-down starts at level 20, still holds at 21 and is over at 22.
  packs_.SaveShowCDLevel();
  SetTopLevel(21);
  EXPECT_FALSE(packs_.CheckUsedItemRecommendPack());
  SetTopLevel(22);
  EXPECT_TRUE(packs_.CheckUsedItemRecommendPack());
  EXPECT_TRUE(packs_.LevelCompleteCanShow());

  packs_.TryClearUsedItem();
  EXPECT_FALSE(packs_.LevelCompleteCanShow());
  packs_.AddUsedItem(ItemId::Rocket);
  // With one more Rocket in the bag the hint is not used up, so no pack is offered.
  bag_.AddItem(ItemId::Rocket, 1, false);
  EXPECT_FALSE(packs_.CheckUsedItemRecommendPack());
}

TEST_F(OffersTest, TheFirstStartOfADayMayIgnoreTheCoolDown) {
  packs_.SaveShowCDLevel();
  DUser::Instance().SetIsTodayFirstLogin(true);
  packs_.Init();
  EXPECT_FALSE(packs_.LevelCompleteCanShow());
  UseRemoteValues(R"({"Shop": {"daily_first_open": true}})");
  // Init is what weighs the first login of the day against the setting, so it has to run again
  // after the setting changes.
  packs_.Init();
  EXPECT_TRUE(packs_.LevelCompleteCanShow());
}

TEST_F(OffersTest, ABonusRowsButtonIsHeldUnderAStrayTapOnlyWhileItBuys) {
  PayRewardUI& panel = *UI().ShowPanel<PayRewardUI>();
  RunFrames(1s);
  // Gathers the types that were seen at Open. Without the check on it at the end, the test could
  // pass having never tried a button that buys.
  std::set<PayRewardType> open;
  // The free, ad and paid milestones come to the head of the list in turn; a paid one is bought and then claimed.
  for (int step = 0; step < 5; ++step) {
    for (PayRewardItemVisual* card : panel.GetInChildren<PayRewardItemVisual>()) {
      const PayRewardItemPtr& item = card->Item();
      auto& button = *card->Find<engine::Button>("unlock");
      const bool buys = item->Type() == PayRewardType::Buy && item->State() == Open;
      EXPECT_EQ(kit::IsPurchase(button), buys) << item->Id() << " " << NameOf(item->State());
      if (item->State() != Open) continue;
      open.insert(item->Type());
      // Returns how many purchase buttons were held at that point: 1 for a paid row, 0 for an
      // ad's.
      EXPECT_EQ(kit::HoldPurchasesUnder(*card, button.WorldRect().Center()), buys ? 1 : 0) << item->Id();
      EXPECT_EQ(button.IsInteractable(), !buys) << item->Id();
      RunFrames(kit::kPurchaseHold + 0.1s);
      EXPECT_TRUE(button.IsInteractable()) << item->Id();
    }
    const PayRewardItemPtr head = bonus_.PayRewardItems().front();
    if (head->Type() == PayRewardType::Buy && head->State() == Open) {
      // Leaves the head at Claim, so the next round checks the same row as no longer buying and
      // then collects it.
      EventCenter::Send(IapEvent::PurchaseSuccess, head->ShopItem()->ProductID());
    } else {
      CollectMilestones(1);
    }
    RunFrames(0.5s);
  }
  // A free milestone is claimable as soon as it comes up; an ad's and a paid one's wait at Open.
  EXPECT_THAT(open, IsSupersetOf({PayRewardType::AD, PayRewardType::Buy}));
}

}  // namespace
