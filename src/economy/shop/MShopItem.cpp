/*
 * Works out what a product contains, what its crossed-out price is and whether it can be bought
 * now. The answers are computed afresh at each call from the table row, the store's price and the
 * saves, so a new level, a purchase or the passing of time counts at once. The row is held by
 * pointer and must outlive the item.
 */
#include "economy/shop/MShopItem.h"

#include <algorithm>
#include <cmath>

#include "core/Dates.h"
#include "core/Logging.h"
#include "core/PriceTool.h"
#include "core/Tools.h"
#include "economy/shop/ShopDataManager.h"
#include "platform/Text.h"
#include "save/DPlayData.h"
#include "save/DShop.h"
#include "save/DUser.h"

namespace {

constexpr int64_t kSecondsPerHour = 3600;
constexpr int kNeverOpen = -1;

// A limit of zero or less means none. The daily count holds only if its record is from today: two
// bought yesterday do not use up a limit of two.
bool ReachedPurchaseLimit(const DataShop& row) {
  const DShop& shop = DShop::Instance();
  if (row.canBuyTimes > 0 && shop.GetItemPurchaseTimes(row.id) >= row.canBuyTimes) return true;
  if (row.canBuyTimesEveryDays <= 0) return false;
  const auto latest = shop.GetItemDayPurchaseTimes(row.id);
  return latest && Dates::IsToday(latest->time) && latest->times >= row.canBuyTimesEveryDays;
}

}  // namespace

MShopItem::MShopItem(const DataShop& row, std::string title, std::string isoCurrencyCode, float localizedPrice,
                     std::string localizedPriceString)
    : row_(&row),
      title_(std::move(title)),
      isoCurrencyCode_(std::move(isoCurrencyCode)),
      localizedPrice_(localizedPrice),
      localizedPriceString_(std::move(localizedPriceString)) {}

std::string MShopItem::OldPriceString() const {
  // `originalPrice` is a percentage of the real price. At 200, a price of 4.99 doubles to 9.98,
  // rounds up to 10 and ends as 9.99.
  const float oldPrice = std::ceil(localizedPrice_ * static_cast<float>(row_->originalPrice) / 100) - 0.01f;
  return PriceTool::ReplaceValue(localizedPriceString_, PriceTool::LocalizedPriceValue(oldPrice));
}

std::vector<MShopItem::Content> MShopItem::Contents() const {
  std::vector<Content> contents;
  // Only the part before the first '#' is read: "1,50;2,3#x" gives 50 of item 1 and 3 of item 2.
  // An entry without a numeric id or a count is skipped.
  for (const std::string& entry : Text::Split(Text::Split(row_->contents, '#').front(), ';')) {
    const auto parts = Text::Split(entry, ',');
    const auto id = Text::ParseInt(parts.front());
    if (id && parts.size() > 1) contents.push_back({*id, parts[1]});
  }
  return contents;
}

bool MShopItem::CheckItemOpen() const {
  if (row_->productType == "subscription" && DShop::Instance().Subscriped()) return false;
  if (ProductID() == ShopDataManager::WordRemoveads && DUser::Instance().NoAds()) return false;
  if (row_->startLevel == kNeverOpen || DPlayData::Instance().TopLevel() < row_->startLevel) return false;
  if (ReachedPurchaseLimit(*row_)) return false;
  // Not a test for more than zero, because -1 stands for a product without a time limit.
  if (GetResidueOpenTime() != 0) return true;
  Logging::Debug("The offer {} has run out", ProductID());
  return false;
}

int64_t MShopItem::GetResidueOpenTime() const {
  if (!IsTimeLimit()) return -1;
  const int64_t length = row_->limitTime * kSecondsPerHour;
  // With a limit of 2 hours, an offer opened 3000 seconds ago has 4200 left, and one opened 9000
  // seconds ago has 0.
  const int64_t end = DShop::Instance().GetItemOpenTime(ProductID()) + length;
  // A clock put back before the opening must not make the offer last longer than it ever does.
  return std::clamp<int64_t>(end - Tools::GetCurrentTimeUnix(), 0, length);
}

void MShopItem::TryResetLimitTime() const {
  if (GetResidueOpenTime() == 0) DShop::Instance().OnLimitTimeItemReset(ProductID());
}
