// The airship as the home page knows it: it has no schedule of its own.
#include "activities/airship/AcAirShipManager.h"
#include "activities/airship/AirShipBtn.h"
#include "activities/airship/AirShipIds.h"
#include "activities/airship/UIAirShip.h"
#include "activities/core/ActivityFeature.h"
#include "core/PopIdDef.h"
#include "puzzle/play/GamePlayHelp.h"

namespace {

AcAirShipManager& AirShip() { return AcAirShipManager::Instance(); }

// The cast relies on the entry being the AirShipBtn that .Init adds below. The refresh is forced
// because the unforced one would skip a state that is already drawn, and with it any change in the
// progress or the time.
void RefreshEntry(Node& entry, const Owner*) {
  const bool show = AirShip().CanShowAirShipBtn();
  entry.SetActive(show);
  if (show) static_cast<AirShipBtn&>(entry).RefreshUI(true);
}

}  // namespace

// Several values here must agree with other code. The score flight finds its target by "airship",
// the name that .Init gives the button, and its refresh event is the one that AirShipBtn listens
// to for holding and releasing its bar. Each pop pairs a condition with the call that shows it,
// both answered by the manager. The manager is also handed out as the source of grid items, by
// address, so it has to implement IGridItemDataEvent. Designated initializers must stay in the
// order of the fields they name.
REGISTER_ACTIVITY(
    AirShip,
    .Home = HomeEntry{.Side = HomeSide::Right,
                      .Slot = 50,
                      .Init = [](Node& side) -> Node& { return side.Add<AirShipBtn>("airship"); },
                      .Refresh = RefreshEntry,
                      .RefreshOn = {AirShipEvent::RefreshAirShipBtn}},
    .HomePops = {{PopIdDef::AirShipNoticePop, [](Node&) { return AirShip().CanShowNoticePop(); },
                  [](Node&) { AirShip().ShowNoticePop(); }},
                 {PopIdDef::AirShipReceivePop, [](Node&) { return AirShip().CanShowReceiveAirShipPop(); },
                  [](Node&) { AirShip().ShowReceiveAirShipPop(); }},
                 {PopIdDef::AirShipPreparePop, [](Node&) { return AirShip().CanShowAirShipPreparePop(); },
                  [](Node&) { AirShip().ShowAirShipPreparePop(); }},
                 {PopIdDef::AirShipTimePopInHome, [](Node&) { return AirShip().CanShowAirShipTimePanelInHome(); },
                  [](Node&) { AirShip().ShowAirShipTimePanelInHome(); }}},
    .LevelPops = {{PopIdDef::AirShipPop, [](Node&) { return AirShip().CanShowAirShipPop(); },
                   [](Node&) { AirShip().ShowAirShipPop(); }},
                  {PopIdDef::AirShipAniPop, [](Node&) { return AirShip().CanShowAirShipAniPop(); },
                   [](Node&) { AirShip().ShowAirShipAniPop(); }}},
    .HomeScore = HomeScoreFlight{.EffectId = HomeEffectId::AirShip,
                                 .Reward = GameWinRwardTypes::AirShipProgress,
                                 .Entry = "airship",
                                 .Icon = "Kit/star",
                                 .RefreshEvent = AirShipEventKeys::EventRefreshHomeMainAirShip},
    .WinRewardSlot = 30,
    .WinRewards =
        [](std::vector<RewardItemData>& rewards) {
          // A win adds one step of progress only while the airship is being prepared; in the other
          // states the list is left as it is.
          if (AirShip().GetInfinityAirshipState() == InfinityAirshipState::Prepare)
            rewards.push_back({GameWinRwardTypes::AirShipProgress, 1});
        },
    .GridItemSlot = 30, .GridItems = []() -> IGridItemDataEvent* { return &AirShip(); },
    .HoldsCell = [](int letterId) { return AirShip().IsContainAirShipItem(letterId); },
    .ResetLevel = [] { AirShip().ResetLocalData(); }, .LevelScreen = {.Build = UIAirShip::AddTo},
    .Outside = {.InitSlot = 350, .Init = [] { AirShip().Init(); }});
