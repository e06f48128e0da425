#include <gmock/gmock.h>

#include "app/MonoLifeCycle.h"
#include "core/EventCenter.h"
#include "economy/bag/BagManager.h"
#include "puzzle/play/GameManager.h"
#include "save/DPlayData.h"
#include "services/analytics/events/ActionUploadHelpers.h"
#include "services/analytics/events/MIAPEs.h"
#include "support/AnalyticsCapture.h"
#include "support/RealTables.h"

using Analysis::Value;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class PlayEvents : public testing::Test {
 protected:
  void SetUp() override {
    StartLoggedInPlayer();
    BagManager::Instance().Init();
  }

  static GameManager& Game() { return GameManager::Instance(); }
  static MPlayESDataBase& Statistics() { return *Game().CurPlayManager()->GetPlayESDataBase(); }

  /// Gives the word that won.
  static std::string Win() {
    std::string last;
    for (auto& word : Game().CurGameData()->GetWords()) {
      if (word.IsComplete()) continue;
      last = word.WordStr();
      Game().CurPlayManager()->SpeltKeyWordEnd(word);
    }
    Game().OnGameEnd();
    return last;
  }

  AnalyticsCapture events_;
};

}  // namespace

TEST_F(PlayEvents, ALevelsTimeLeavesOutAnAbsenceAndCountsEachStretchOnce) {
  GameActionUploadHelper::Init();
  ASSERT_TRUE(Game().OnGameStart(GamePlayType::Normal));
  Clock::Advance(20s);
  Statistics().OnApplicationFocus(false);
  Statistics().AppDidEnterBackground(true);
  MonoLifeCycle::OnPause(true);
  Clock::Advance(1h);
  MonoLifeCycle::OnPause(false);
  Statistics().AppDidEnterForground(true);
  Statistics().OnApplicationFocus(true);
  Clock::Advance(5s);
  for (const char* wrong : {"XY", "XYZ", "ZYXW"}) EventCenter::Send(EventKeys::EventSpeltWrongWord, wrong);
  const std::string lastWord = Win();

  EXPECT_THAT(events_.Of("game_leave"), ElementsAre(HasSubstr(R"("duration_leave":20,"all_duration_leave":20)")));
  EXPECT_THAT(events_.Of("game_win"),
              ElementsAre(HasSubstr(R"("duration_win":25,"duration_time":25,"last_word":")" + lastWord +
                                    R"(","wrong_times":2,"wrong_word":"XYZ,ZYXW")")));
  EXPECT_EQ(DPlayData::Instance().GetLevelCostTime(1), 25);
  EXPECT_EQ(events_.Of("level_pass").size(), 1u);

  Statistics().LeaveGame();
  EXPECT_EQ(DPlayData::Instance().GameDutationTime(), 0);
}

TEST_F(PlayEvents, AWinWithoutTheFocusCountsNothingTwice) {
  ASSERT_TRUE(Game().OnGameStart(GamePlayType::Normal));
  Clock::Advance(20s);
  Statistics().OnApplicationFocus(false);
  Win();
  EXPECT_THAT(events_.Of("game_win"), ElementsAre(HasSubstr(R"("duration_win":20,"duration_time":20,)")));
}

TEST_F(PlayEvents, ASecondVisitContinuesWithTheTotalsOfTheFirst) {
  for (int visit = 1; visit <= 2; ++visit) {
    ASSERT_TRUE(Game().OnGameStart(GamePlayType::Normal));
    EXPECT_EQ(events_.Last("level_begin").at("v1"), Value(visit));
    for (int check = 0; check < 5; ++check) Statistics().CheckLogEsGameStuck();
    Statistics().AddGameHintSuccessCount();
    Clock::Advance(10s);
    Statistics().LeaveGame();
    Game().OnGameLeave();
  }
  EXPECT_EQ(events_.Of("game_start").size(), 2u);
  EXPECT_EQ(events_.Of("game_continue").size(), 1u);
  EXPECT_THAT(events_.Of("game_leave").back(),
              HasSubstr(R"("hint_success_leave":2,"stuck_count_leave":6,"duration_leave":10,"all_duration_leave":20)"));
}

TEST_F(PlayEvents, EachSessionIsClosedOnce) {
  using App = AppActionUploadHelper;
  App::Init();
  App::OnAppStart();
  App::Upload_Open();
  EXPECT_EQ(events_.Last("open").at("s1"), Value("normal"));
  for (int stay = 0; stay < 2; ++stay) {
    MonoLifeCycle::OnPause(false);
    Clock::Advance(50s);
    MonoLifeCycle::OnPause(true);
    Clock::Advance(1h);
  }
  App::OnAppStart();  // It was killed in the background.

  Clock::Advance(7s);
  App::OnAppPause();
  App::Upload_Close();  // It quits in order.
  App::OnAppStart();
  EXPECT_THAT(events_.Of("close"), ElementsAre(HasSubstr(R"({"v1":100,)"), HasSubstr(R"({"v1":7,)")));
}

TEST_F(PlayEvents, TheBagReportsCoinsHintsAndCrowns) {
  auto& bag = BagManager::Instance();
  bag.AddItem(ItemId::PaperPlane, 2, true, "shop");
  bag.AddItem(ItemId::Diamond, 1, true, "shop");
  bag.AddItem(ItemId::Crown, 5, true);
  bag.CostItem(ItemId::Crown, 3, false, true);
  bag.ClearItem(ItemId::PaperPlane, true);
  EXPECT_THAT(events_.Names(), ElementsAre("item_got", "crown_count", "crown_count"));
  EXPECT_EQ(events_.Last("item_got").ToJsonText(), R"({"v1":2,"s1":"Plane","s2":"shop"})");
  EXPECT_EQ(events_.Last("crown_count").ToJsonText(), R"({"type":"sub","total":2,"change_count":3})");
}

TEST_F(PlayEvents, TheShopReportsWhatIsKnownOfAProduct) {
  auto& shop = MIAPEs::Instance();
  shop.SetCatalogue([](const std::string&) { return MIAPEs::Product{"$1.99", "USD", 1.99f, std::nullopt, 3601}; });
  shop.IapPopNewClilckBuy("pack");
  shop.IapSuccessRs(1, "pack");
  shop.ShowShop();
  shop.SetShopEsSource(true);
  shop.ShowShop();
  EXPECT_THAT(events_.Of("pack_window_buy_click"),
              ElementsAre(HasSubstr(R"("limit_time":2,"item_price":"$1.99","item_price_usd":null)")));
  EXPECT_THAT(events_.Of("iap_succeed_window_collect"), ElementsAre(testing::EndsWith(R"("reward_click_left":0})")));
  EXPECT_THAT(events_.Of("page_show_shop"), ElementsAre(HasSubstr("null"), HasSubstr("unknown_no_coins")));
}
