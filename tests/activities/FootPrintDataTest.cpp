/*
 * Tests the footprint journey's records on a small table of three cards in two countries:
 * progress, rewards, red dots and completion times. SetUp fills the tables before the managers
 * start, and leaves the journey itself to the tests, because Init behaves differently for a new
 * player and for an old installation. ReachLevel then moves the player on and sends the event the
 * journey follows.
 */
#include <gmock/gmock.h>

#include "activities/footprints/FootPrintDataManager.h"
#include "config/ConfigChapterList.h"
#include "core/EventCenter.h"
#include "economy/bag/BagManager.h"
#include "save/DPlayData.h"
#include "services/device/PlayerInfo.h"
#include "support/AnalyticsCapture.h"
#include "support/LogCapture.h"
#include "support/RealTables.h"
#include "ui/notice/DFuncOpen.h"
#include "ui/notice/NoticeManager.h"

using namespace testing;

namespace {

// In seconds, and still within an int. SetUp widens it before multiplying by 1000, since the
// milliseconds would overflow.
constexpr int kNow = 1'800'000'000;

class FootPrintDataTest : public Test {
 protected:
  void SetUp() override {
    Clock::StartStepped(int64_t{kNow} * 1000);
    AddRows("levelgroup", R"([{"id": "1"}])");
    AddRows("chapter", R"([{"id": "1", "level_groups": [1]}])");
    AddRows("chapter_list", R"([{"id": "1", "chapter": "1", "level_num": 100}])");
    // A card's "level" is its last one, so the cards cover levels 1 to 10, 11 to 25 and 26 to 27.
    // Awards read as item|count.
    AddRows("footp_postcard", R"([{"id": 1, "level": 10, "country_id": 1, "award": ["1|1"], "crowns": [1, 1, 2]},
                                  {"id": 2, "level": 25, "country_id": 1, "award": ["1|20"]},
                                  {"id": 3, "level": 27, "country_id": 2, "award": ["1|300"], "crowns": [4, 5, 6]}])");
    AddRows("footp_country", R"([{"id": 1, "award": ["4|7"]}, {"id": 2}])");
    ConfigChapterList::Init();
    DPlayData::Instance().Init();
    notices_.Init();
    DFuncOpen::Init();
  }
  // Logging in first is what sets a new player apart here: the test of an old installation calls
  // Init without it.
  void StartAsNewPlayer() {
    PlayerInfo::Instance().Login();
    journey_.Init();
  }
  static void ReachLevel(int level) {
    DPlayData::Instance().SetCurrentLevelGroupLevel(level);
    EventCenter::Send(EventKeys::EventOnLevelUp);
  }
  static int Coins() { return BagManager::Instance().GetItemNum(ItemId::Coin); }

  FootPrintDataManager& journey_ = FootPrintDataManager::Instance();
  NoticeManager& notices_ = NoticeManager::Instance();
};

TEST_F(FootPrintDataTest, CardsFollowTheTopLevelToTheVeryEnd) {
  StartAsNewPlayer();
  // Crowns count from a card's first level: 26 and 27 give card 3's 4 and 5. Its third crown would
  // fall on level 28, past the card's end, so that gives 0.
  for (const auto& [level, crowns] : {std::pair{1, 1}, {3, 2}, {4, 0}, {26, 4}, {27, 5}, {28, 0}}) {
    EXPECT_EQ(journey_.GetCrownCount(level), crowns) << level;
  }
  EXPECT_EQ(journey_.GetCardState(2), FootPrintCardState::Lock);
  // A card is finished when the level after its last is reached: at 10 card 1 still runs, at 11 it
  // is done. Past the last card none is running, which reads as 0.
  for (const auto& [level, running, finished] : {std::tuple{1, 1, 0}, {10, 1, 0}, {11, 2, 1}, {26, 3, 2}, {28, 0, 3}}) {
    ReachLevel(level);
    EXPECT_EQ(journey_.GetInProgressCard(), running) << level;
    EXPECT_EQ(journey_.GetLastFinishedCard(), finished) << level;
    EXPECT_EQ(journey_.FinishedPostCardNum(), finished) << level;
  }
  EXPECT_EQ(journey_.GetPreGroupEndProgress(), (CardProgress{1, 2, 0.5f}));
  EXPECT_EQ(journey_.FinishedCountryNum(), 2);
}

TEST_F(FootPrintDataTest, ARewardIsDueOnceAndHasARedDotUntilThen) {
  StartAsNewPlayer();
  // Card 1 is not finished yet, so the claim pays nothing and must not use up the later one.
  journey_.GetCardReward(1, true);
  EXPECT_EQ(Coins(), 0);
  ReachLevel(11);
  Clock::Advance(1h);
  ReachLevel(26);
  EXPECT_EQ(journey_.GetCardCompleteTime(1), kNow);
  EXPECT_EQ(journey_.GetCardCompleteTime(2), kNow + 3600);
  // Cards 1 and 2 and country 1, which the two complete.
  EXPECT_EQ(notices_.GetNoticeNum(NoticeEnum::Home_Main_FootPrint), 3);

  // Card 2 is asked for twice, card 3 is unfinished and 99 does not exist, so the sum is 1 + 20 =
  // 21. Country 1's reward keeps the dot on until it is claimed too.
  for (const int card : {1, 2, 2, 3, 99}) journey_.GetCardReward(card, true);
  EXPECT_EQ(Coins(), 21);
  EXPECT_TRUE(notices_.IsNotice(NoticeEnum::Home));
  journey_.GetCountryReward(1, true);
  ReachLevel(27);
  EXPECT_FALSE(notices_.IsNotice(NoticeEnum::Home));

  LogCapture log;
  notices_.SetNotice(NoticeEnum::Home, true);
  EXPECT_THAT(log.Errors(), SizeIs(1)) << "only a leaf can be set";
}

TEST_F(FootPrintDataTest, AnOldInstallationIsPaidOnceForWhatItHadFinished) {
  DPlayData::Instance().SetCurrentLevelGroupLevel(26);
  AnalyticsCapture analytics;
  journey_.Init();
  EXPECT_THAT(analytics.Of("reward_item"), ElementsAre(R"({"item_id":4,"item_num":7})", R"({"item_id":1,"item_num":1})",
                                                       R"({"item_id":1,"item_num":20})"));
  // Finishes card 3, whose 300 coins stay unclaimed. The second manager then starts from the saved
  // records, and must neither repeat the old payment nor pay those 300 by itself.
  ReachLevel(28);
  FootPrintDataManager restarted;
  restarted.Init();
  EXPECT_EQ(Coins(), 21);
}

}  // namespace
