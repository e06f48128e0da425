/*
 * Builds the analytics events for the shop and its offer windows. SetShopEsSource stores the
 * origin that ShowShop and LeaveShop send later, so it has to run before them at each opening.
 * Pack and purchase events look their product up through the catalogue instead, and still go out
 * when it finds nothing.
 */
#include "services/analytics/events/MIAPEs.h"

#include <cmath>

#include "config/topics/QvConfigManager.h"
#include "core/Logging.h"
#include "save/DAds.h"
#include "services/analytics/Logger.h"
#include "ui/panel/UIManager.h"

using Analysis::Logger;
using Analysis::Params;

namespace {

constexpr double kSecondsPerHour = 3600;

struct ShopOrigin {
  const char* view;
  const char* source;
};
// Checked in this order, so if both panels count as shown the source is "game".
constexpr ShopOrigin kLevelScreens[] = {{"MainPlayGround", "game"}, {"MainPlayGroundDailyV2", "daily"}};

ShopOrigin CurrentOrigin() {
  for (const ShopOrigin& screen : kLevelScreens) {
    const PanelType* type = PanelType::Find(std::string_view(screen.view));
    if (type && Word::UIManager::Instance().IsPanelShow(type->Id)) return screen;
  }
  return {"", "unknown"};
}

// Takes the optional itself, so that an unknown product's event still gets its tier, which comes
// from the shop group and not from the product.
void AppendPriceAndTier(const std::optional<MIAPEs::Product>& product, Params& params) {
  params["item_price_usd"] = product ? product->cost : std::nullopt;
  params["tier"] = QvConfigManager::Instance().GetShopGroupName().group;
}

}  // namespace

void MIAPEs::SetShopEsSource(bool isPassivity) {
  const ShopOrigin origin = CurrentOrigin();
  viewName_ = origin.view;
  // Running out of coins in the daily puzzle gives "daily_no_coins"; with neither level screen
  // showing it is "unknown_no_coins".
  shopEsSource_ = std::string(origin.source) + (isPassivity ? "_no_coins" : "");
}

void MIAPEs::ShowShop() const {
  Logger::Log("page_show_shop", {{"shop_loaded", shopInit_}, {"source", shopEsSource_}});
}

void MIAPEs::LeaveShop(std::string_view itemsPurchased) const {
  Logger::Log("page_leave_shop",
              {{"items_purchased", itemsPurchased}, {"shop_loaded", shopInit_}, {"source", shopEsSource_}});
}

void MIAPEs::IapPopNewCloseOrShow(bool open, const std::string& productId, std::string_view priceText) const {
  // The price text comes from the caller, so it is sent even when the lookup fails.
  Params params = {{"item_name", productId}, {"item_price", priceText}};
  AppendPriceAndTier(Find(productId), params);
  Logger::Log(open ? "pack_window_show" : "pack_window_close", params);
}

void MIAPEs::IapPopNewClilckBuy(const std::string& productId) const {
  const auto product = Find(productId);
  Params params = {{"item_name", productId}};
  if (product) {
    // Rounded up to whole hours: 5400 seconds are 1.5 hours and go out as 2, and an offer with one
    // minute left gives 1, not 0.
    params["limit_time"] = static_cast<int>(std::ceil(static_cast<double>(product->residueOpenTime) / kSecondsPerHour));
    params["item_price"] = product->localizedPriceString;
  }
  AppendPriceAndTier(product, params);
  Logger::Log("pack_window_buy_click", params);
}

void MIAPEs::IapSuccessRs(int tag, const std::string& productId) const {
  const auto product = Find(productId);
  Params params = {{"item_name", productId}};
  if (product) {
    params["item_code"] = product->isoCurrencyCode;
    params["item_value"] = product->localizedPrice;
    params["item_price"] = product->localizedPriceString;
  }
  AppendPriceAndTier(product, params);
  params["reward_left"] = DAds::Instance().RewardShow.Today();
  params["reward_click_left"] = DAds::Instance().RewardClick.Today();
  // A known product may still lack a cost, so both are tested before the value is read.
  if (product && product->cost) {
    params["default_cost"] = *product->cost;
  } else {
    Logging::Warn("The product {} has no configured price", productId);
  }
  Logger::Log(tag == 0 ? "iap_succeed_window_show" : "iap_succeed_window_collect", params);
}

void MIAPEs::IapPopAdCloseOrShow(bool open) const {
  Logger::Log(open ? "remove_ads_window_show" : "remove_ads_window_close");
}

void MIAPEs::IapRmAdClickBuy() const { Logger::Log("remove_ads_window_buy_click"); }

std::optional<MIAPEs::Product> MIAPEs::Find(const std::string& productId) const {
  // Calling an empty std::function would throw, so without a catalogue each product counts as
  // unknown.
  auto product = catalogue_ ? catalogue_(productId) : std::nullopt;
  if (!product) Logging::Warn("The shop has no product {}", productId);
  return product;
}
