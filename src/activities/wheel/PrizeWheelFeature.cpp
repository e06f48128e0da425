// The prize wheels as the home page knows them: the player of the new currency spins the other wheel.
#include "activities/core/ActivityFeature.h"
#include "activities/wheel/NewCurrencyPrizeWheelManager.h"
#include "activities/wheel/PrizeWheelBtn.h"
#include "activities/wheel/PrizeWheelIds.h"
#include "activities/wheel/PrizeWheelManager.h"
#include "config/topics/QvConfigManager.h"
#include "core/PopIdDef.h"
#include "platform/Text.h"

namespace {

bool CanShowWheel(Node&) {
  return QvConfigManager::Instance().NewCurrencyUser() ? NewCurrencyPrizeWheelManager::Instance().CanShowPrizeWheelUI()
                                                       : PrizeWheelManager::Instance().CanShowPrizeWheelUI();
}

void ShowWheel(Node&) {
  if (QvConfigManager::Instance().NewCurrencyUser()) {
    NewCurrencyPrizeWheelManager::Instance().ShowPrizeWheelUI();
  } else {
    PrizeWheelManager::Instance().ShowPrizeWheelUI();
  }
}

bool DeliverSpin(const std::string& productId) {
  // Every id contains an empty one, which would leave every purchase without its grant.
  const std::string wheelId = QvConfigManager::Instance().GetPrizeWheelProductId();
  if (wheelId.empty() || !Text::Contains(productId, wheelId)) return false;
  // One paid spin for each purchase; the wheel's screen shows it when it is open.
  PrizeWheelManager::Instance().OnPurchase();
  return true;
}

}  // namespace

REGISTER_ACTIVITY(
    PrizeWheel,
    .Home = HomeEntry{.Side = HomeSide::Left,
                      .Slot = 40,
                      .Init = [](Node& side) -> Node& { return side.Add<PrizeWheelBtn>("prize_wheel"); },
                      .Refresh = [](Node& entry, const Owner*) { static_cast<PrizeWheelBtn&>(entry).RefreshView(); }},
    .HomePops = {{PopIdDef::PrizeWheelUI, CanShowWheel, ShowWheel}},
    .LevelWon = [] { PrizeWheelManager::Instance().OnLevelComplete(); }, .Deliver = DeliverSpin);
