/*
 * Runs the coin bank's two panels in a live scene, with frames advanced by hand, and checks what
 * they show after purchases that the model has already paid. Control goes from the fixture's Buy,
 * which fills and sells the bank, to a panel that plays the breaking pig and the flying coins. The
 * amount to show travels in the static ActivityCoinBank::TempAddCoin, so Buy has to run before a
 * panel is shown. The panel's static text helpers are also checked on their own.
 */
#include <gmock/gmock.h>

#include "activities/coinbank/ActivityCoinBank.h"
#include "activities/coinbank/CoinBankPanel.h"
#include "activities/legacy/ActivityManager.h"
#include "config/ItemId.h"
#include "core/EventKeys.h"
#include "economy/bag/BagManager.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Label.h"
#include "profile/language/MultiLanguageManager.h"
#include "support/ActivityPlayer.h"
#include "support/EventCapture.h"
#include "support/Frames.h"
#include "support/LogCapture.h"
#include "support/RemoteValues.h"
#include "support/TopLevel.h"
#include "ui/kit/Kit.h"
#include "ui/panel/UIManager.h"

using namespace testing;

namespace {

class CoinBankViewsTest : public Test {
 protected:
  void SetUp() override {
    StartActivityPlayer();  // Monday 2027-01-04 10:00
    UseRemoteValues(R"({"NewCurrency": {"economy_switch": 0}, "CoinBank": {"is_func": true, "free_button": true}})");
    SetTopLevel(7);
    ActivityManager::Instance().Init();
    ActivityManager::Instance().Start();
    // A closed bank would make the panel checks meaningless, so the setup stops here if it does
    // not open.
    ASSERT_TRUE(Bank().NeedShowCoinBank());
  }
  static ActivityCoinBank& Bank() { return *ActivityManager::Instance().CoinBank(); }
  static DActivityCoinBank& Record() { return DActivityCoinBank::Instance(); }
  static int Coins() { return BagManager::Instance().GetItemNum(ItemId::Coin); }
  // Fills to the maximum of the level the bank is at now, so it has to be called again after each
  // purchase.
  static void FillBank() {
    Record().SetCurrentCoinBankCoin(Bank().GetCoinBankMaxCoin());
    Record().SetLastCoinBankReachTime(1);
  }
  /// Buys the full bank as the purchase path does, and tells the panel what it granted.
  static void Buy() {
    // The granted amount is measured as the bag's difference around the purchase, so TempAddCoin
    // holds what was really paid.
    const int before = Coins();
    FillBank();
    Bank().BuyCoinBankSuccess();
    ActivityCoinBank::TempAddCoin = Coins() - before;
  }
  // A name that is not found counts as hidden. A true result therefore proves that the node exists
  // and that it and its parents are active.
  static bool Shown(const Node& panel, std::string_view name) {
    const Node* node = panel.Find(name);
    return node && node->IsActiveInHierarchy();
  }
};

TEST_F(CoinBankViewsTest, ACountBecomesTheSheetsDigitsAndItsCoinAndEachShowsAsAPicture) {
  // Each decimal digit becomes the picture of the same index and picture 10, the coin, closes the
  // row: 305 gives 3, 0, 5, 10. Zero still gives one digit.
  const std::pair<int, std::string_view> cases[] = {
      {0, "<sprite=0><sprite=10>"},
      {7, "<sprite=7><sprite=10>"},
      {305, "<sprite=3><sprite=0><sprite=5><sprite=10>"},
      {1000000, "<sprite=1><sprite=0><sprite=0><sprite=0><sprite=0><sprite=0><sprite=0><sprite=10>"},
  };
  for (const auto& [number, tags] : cases) EXPECT_EQ(CoinBankPanel::ToSpriteNumber(number), tags) << number;

  LogCapture log;
  // This number holds all ten digits, so with the coin every picture from 0 to 10 is used once,
  // and an empty error log means that each was found.
  auto& label = Scene::Root().Add<Label>("digits", CoinBankPanel::ToSpriteNumber(1234567890));
  EXPECT_EQ(label.PlainText(), "");  // pictures, not letters
  EXPECT_THAT(log.Errors(), IsEmpty());
  label.SetText("<sprite=11>").PlainText();  // past the sheet
  EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("Sprites/11")));
}

TEST_F(CoinBankViewsTest, TheFreeTakesCaptionKeepsToTheNarrowBoxInCzechOrWhenItIsWider) {
  // The limit itself still fits: 136 is not boxed in English and 136.5 is. Czech is boxed even at
  // 40.
  const std::tuple<std::string_view, float, bool> cases[] = {
      {"cz", 40, true}, {"en", 136, false}, {"en", 136.5f, true}, {"se", 0, false}, {"sk", 300, true}};
  for (const auto& [language, width, limited] : cases)
    EXPECT_EQ(CoinBankPanel::NeedsTextLimit(language, width), limited) << language << " " << width;

  // On the panel: "Vzít 50" is short, and boxed all the same; "Ta 50" keeps its own width.
  FillBank();
  for (const auto& [language, boxed] : {std::pair{"cz", true}, std::pair{"se", false}}) {
    SCOPED_TRACE(language);
    // The language is changed before the panel is shown, so the caption is built in it.
    MultiLanguageManager::Instance().ChangeLanguage(language);
    auto* panel = UI().ShowPanel<CoinBankPanel>();
    RunFrames(0.5s);
    const auto& caption = *panel->Find("free_take")->Find<Label>("label");
    ASSERT_TRUE(caption.IsActiveInHierarchy());
    // Exact comparison works here because a boxed caption has its width set to the constant; the
    // measured text below needs a small tolerance.
    EXPECT_EQ(caption.Size().x == CoinBankPanel::defaultTextWidth, boxed);
    EXPECT_LE(caption.TextRect().Size().x, CoinBankPanel::defaultTextWidth + 0.01f);
    panel->Close();
    RunFrames(1s);
  }
}

TEST_F(CoinBankViewsTest, TheBreakShowsTheBoughtCoinsArriveOnceWithoutPayingThemAgain) {
  for (const bool lastLevel : {false, true}) {
    SCOPED_TRACE(lastLevel);
    // The second pass buys on until the bank stands at its last level; the purchase after this
    // block then sells that level and finishes the bank.
    if (lastLevel) {
      while (Record().CurrentCoinBankLevel() < Bank().GetCoinBankMaxLevel()) Buy();
    }
    Buy();
    ASSERT_EQ(Record().HasFinishCoinBank(), lastLevel);
    auto* panel = UI().ShowPanel<CoinBankPanel>();
    RunFrames(0.5s);
    // Both the coin count and the event capture start after the purchase has paid, so what they
    // see comes from the panel alone.
    const int coins = Coins();
    EventCapture events{EventKeys::EventAssetsCoinNumChange};

    panel->BreakPiggy();
    RunFrames(0.1s);
    // The level is read after the purchase: on the first pass the bank has moved from 1 to 2, so
    // break_2 is expected.
    EXPECT_TRUE(Shown(*panel, fmt::format("break_{0}", std::min(Record().CurrentCoinBankLevel(), 4))));
    RunFrames(1.5s);
    panel->BreakPiggy();  // while its coins fly
    RunFrames(12s);

    EXPECT_EQ(Coins(), coins);
    // One event carrying the bought amount, though BreakPiggy was called twice: the second call,
    // made during the flight, adds nothing.
    EXPECT_THAT(events.Of<int>(EventKeys::EventAssetsCoinNumChange), ElementsAre(ActivityCoinBank::TempAddCoin));
    EXPECT_EQ(panel->IsOpen(), !lastLevel);
    // After the last level the panel has closed itself, so the checks below, which need it open,
    // apply to the first pass only.
    if (lastLevel) continue;
    for (int level = 1; level <= 4; ++level) EXPECT_FALSE(Shown(*panel, fmt::format("break_{0}", level)));
    EXPECT_TRUE(Shown(*panel, "level_up"));
    EXPECT_TRUE(Shown(*panel, "illustration"));
    EXPECT_EQ(panel->Find<kit::Bar>("progress")->GetLabel().GetText(),
              fmt::format("0/{0}", Bank().GetCoinBankMaxCoin()));
    panel->Close();
    RunFrames(1s);
  }
}

TEST_F(CoinBankViewsTest, ThePurchasesPanelBreaksThePigOfTheLevelJustBought) {
  for (bool done = false; !done;) {
    // Read before Buy, because the purchase moves the record to the next level while the panel has
    // to break the pig of this one.
    const int bought = Record().CurrentCoinBankLevel();
    SCOPED_TRACE(bought);
    Buy();
    done = Record().HasFinishCoinBank();
    auto* panel = UI().ShowPanel<CoinBankPurchaseSuccess>(std::vector<bool>{false});
    ASSERT_NE(panel, nullptr);
    RunFrames(0.1s);
    for (int level = 1; level <= 4; ++level)
      EXPECT_EQ(Shown(*panel, fmt::format("break_{0}", level)), level == std::min(bought, 4)) << level;
    panel->Close();
    RunFrames(1s);
  }
}

}  // namespace
