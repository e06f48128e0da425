// The piggy bank as the home page and a won level know it; its schedule comes from remote values.
#include "activities/coinbank/ActivityCoinBank.h"
#include "activities/coinbank/CoinBankIds.h"
#include "activities/coinbank/CoinBankPanel.h"
#include "activities/coinbank/PiggyBankBtn.h"
#include "activities/core/ActivityFeature.h"
#include "activities/legacy/ActivityManager.h"
#include "core/EventCenter.h"
#include "core/EventKeys.h"
#include "economy/shop/ShopDataManager.h"
#include "platform/Text.h"

namespace {

// Next waits for the piggy's count, from its entrance.
constexpr Seconds kNextWaitsForPiggy = 1.9s;

PiggyBankBtn& Piggy(Node& group) { return *group.Find<PiggyBankBtn>("coinBank"); }

/// The piggy is left out at the end of a level group.
void ShowPiggy(Node& group, bool levelGroup) {
  const bool show = !levelGroup;
  if (group.IsActive() != show) group.SetActive(show);
  if (show) Piggy(group).UpdatePiggyBankBtn();
}

/// The piggy beside the crowns, which counts in the level's coins.
const WinPanelPart kPiggyPart{
    .Place = WinPlace::BesideCrowns,
    .Init = [](Node& place) -> Node& {
      Node& group = place.Add("pigGroup");
      group.Add<PiggyBankBtn>("coinBank");
      return group;
    },
    .Open =
        [](Node& group, const WinVisit& visit) {
          // While its guide is due the piggy waits for it.
          PiggyBankBtn& piggy = Piggy(group);
          piggy.SetBtnClickState(!piggy.CanShowGuide());
          ShowPiggy(group, visit.levelGroup);
          EventCenter::AddListener(CoinBankEventKeys::EventAfterBuyCoinBank, visit.whileOpen,
                                   [&group, levelGroup = visit.levelGroup] { ShowPiggy(group, levelGroup); });
        },
    .Comes =
        [] {
          ActivityCoinBank* bank = ActivityManager::Instance().CoinBank();
          return bank && bank->NeedShowCoinBank();
        },
    .NextWaits = kNextWaitsForPiggy,
    .Enter =
        [](Node& group, const WinVisit&, const Action&) {
          PiggyBankBtn& piggy = Piggy(group);
          piggy.OnShowPiggyBank([&piggy] {
            if (!piggy.CanShowGuide()) return;
            piggy.SetBtnClickState(true);
            piggy.ShowGuide();
          });
        },
    .Leave = [](Node& group) { Piggy(group).SetPanelNextClicked(true); },
};

}  // namespace

// Polled, so that a cycle due to reopen starts while its entry is hidden.
REGISTER_ACTIVITY(
    CoinBank,
    .Home = HomeEntry{.Side = HomeSide::Right,
                      .Slot = 20,
                      .Init = [](Node& side) -> Node& { return side.Add<CoinBankBtn>("coin_bank"); },
                      .Refresh = [](Node& entry, const Owner*) { static_cast<CoinBankBtn&>(entry).RefreshView(); },
                      .Polled = true},
    .Deliver =
        [](const std::string& productId) {
          if (!Text::Contains(productId, ShopDataManager::CoinBankMark)) return false;
          if (auto* bank = ActivityManager::Instance().CoinBank()) bank->BuyCoinBankSuccess();
          return true;
        },
    .WinScreen = {.Part = kPiggyPart});
