// The piggy bank as the home page knows it; its schedule comes from remote values.
#include "activities/coinbank/ActivityCoinBank.h"
#include "activities/coinbank/CoinBankPanel.h"
#include "activities/core/ActivityFeature.h"
#include "activities/legacy/ActivityManager.h"
#include "economy/shop/ShopDataManager.h"
#include "platform/Text.h"

// Polled, so that a cycle due to reopen starts while its entry is hidden.
REGISTER_ACTIVITY(
    CoinBank,
    .Home = HomeEntry{.Side = HomeSide::Right,
                      .Slot = 20,
                      .Init = [](Node& side) -> Node& { return side.Add<CoinBankBtn>("coin_bank"); },
                      .Refresh = [](Node& entry, const Owner*) { static_cast<CoinBankBtn&>(entry).RefreshView(); },
                      .Polled = true},
    .Deliver = [](const std::string& productId) {
      if (!Text::Contains(productId, ShopDataManager::CoinBankMark)) return false;
      if (auto* bank = ActivityManager::Instance().CoinBank()) bank->BuyCoinBankSuccess();
      return true;
    });
