// The airship as the home page knows it: it has no schedule of its own.
#include "activities/airship/AcAirShipManager.h"
#include "activities/airship/AirShipBtn.h"
#include "activities/core/ActivityFeature.h"
#include "core/PopIdDef.h"

namespace {

AcAirShipManager& AirShip() { return AcAirShipManager::Instance(); }

void RefreshEntry(Node& entry, const Owner*) {
  const bool show = AirShip().CanShowAirShipBtn();
  entry.SetActive(show);
  if (show) static_cast<AirShipBtn&>(entry).RefreshUI(true);
}

}  // namespace

REGISTER_ACTIVITY(
    AirShip,
    .Home = HomeEntry{.Side = HomeSide::Right,
                      .Slot = 50,
                      .Init = [](Node& side) -> Node& { return side.Add<AirShipBtn>("airship"); },
                      .Refresh = RefreshEntry,
                      .RefreshOn = {AirShipEvent::RefreshAirShipBtn}},
    .HomePops = {{PopIdDef::AirShipNoticePop, [](Component&) { return AirShip().CanShowNoticePop(); },
                  [](Component&) { AirShip().ShowNoticePop(); }},
                 {PopIdDef::AirShipReceivePop, [](Component&) { return AirShip().CanShowReceiveAirShipPop(); },
                  [](Component&) { AirShip().ShowReceiveAirShipPop(); }},
                 {PopIdDef::AirShipPreparePop, [](Component&) { return AirShip().CanShowAirShipPreparePop(); },
                  [](Component&) { AirShip().ShowAirShipPreparePop(); }},
                 {PopIdDef::AirShipTimePopInHome, [](Component&) { return AirShip().CanShowAirShipTimePanelInHome(); },
                  [](Component&) { AirShip().ShowAirShipTimePanelInHome(); }}});
