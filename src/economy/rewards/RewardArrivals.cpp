/*
 * Turns landings into events, one for each coin or diamond reward but a single one for all other
 * items.
 */
#include "economy/rewards/RewardArrivals.h"

#include <memory>
#include <utility>

#include "core/EventCenter.h"
#include "core/EventKeys.h"
#include "economy/rewards/OpenGiftBoxItemVisual.h"

std::function<void(OpenGiftBoxItemType)> RewardArrivals() {
  // Copies of the function share this flag; a plain bool would be separate in each copy.
  return [otherArrived = std::make_shared<bool>(false)](OpenGiftBoxItemType type) {
    if (type == OpenGiftBoxItemType::Coin) {
      EventCenter::Send(EventKeys::EventAssetsCoinNumChange);
    } else if (type == OpenGiftBoxItemType::Diamond) {
      EventCenter::Send(EventKeys::EeventUserDiamondChange);
    } else if (!std::exchange(*otherArrived, true)) {
      EventCenter::Send(ActivityCountDownEvent::PlayArrvieEffect);
    }
  };
}
