/*
 * Keeps each product's purchase counts, latest purchase day and offer opening time as JSON objects
 * under separate keys, with the product id as member name. Each update reads the whole object,
 * changes one member and writes the whole object back. The running total, the lifetime counts and
 * the day counts are independent: marking one leaves the others as they were, so a purchase that
 * should show in all three needs all three calls.
 */
#include "save/DShop.h"

#include "config/topics/QvConfigManager.h"
#include "core/Dates.h"
#include "core/Prelude.h"
#include "core/Tools.h"
#include "platform/Json.h"
#include "platform/Text.h"

namespace {

constexpr std::string_view kTotalPurchase = "user_total_purchase";
constexpr std::string_view kPurchaseTimes = "item_purchase_times";
constexpr std::string_view kDayPurchaseTimes = "item_day_purchase_times";
constexpr std::string_view kOpenTime = "item_open_time";

/// The members of a day's purchases are decimal texts.
int64_t DecimalMember(const Json& object, const std::string& name) {
  return Text::ParseLong(JsonMember<std::string>(object, name).value_or("")).value_or(0);
}

}  // namespace

float DShop::TotalPurchase() const { return Read<float>(kTotalPurchase); }

void DShop::IncreaseTotalPurchase(float amount) { Write<float>(kTotalPurchase, TotalPurchase() + amount); }

// An absent record reads as "{}", the same text as an empty object, so this turns true with the
// first MarkItemPurchase.
bool DShop::HavePurchased() const { return Read<std::string>(kPurchaseTimes, "{}") != "{}"; }

int DShop::GetSingleItemPurchaseTimes(const std::string& productId) const {
  return JsonMember<int>(ReadObject(kPurchaseTimes), productId).value_or(0);
}

int DShop::GetItemPurchaseTimes(const std::string& productId) const {
  int total = 0;
  for (const auto& id : QvConfigManager::Instance().GetShopIdsInAllCountry(productId)) {
    total += GetSingleItemPurchaseTimes(id);
  }
  return total;
}

void DShop::MarkItemPurchase(const std::string& productId) {
  Json counts = ReadObject(kPurchaseTimes);
  counts[productId] = JsonMember<int>(counts, productId).value_or(0) + 1;
  WriteObject(kPurchaseTimes, counts);
}

std::optional<DShop::DayPurchases> DShop::GetItemDayPurchaseTimes(const std::string& productId) const {
  const Json products = ReadObject(kDayPurchaseTimes);
  const auto entry = products.find(productId);
  if (entry == products.end()) return std::nullopt;
  // The entry may be from an earlier day; its time tells whether the count still applies.
  return DayPurchases{static_cast<int>(DecimalMember(*entry, "times")), DecimalMember(*entry, "time")};
}

void DShop::MarkItemDayPurchase(const std::string& productId) {
  const auto latest = GetItemDayPurchaseTimes(productId);
  // With 2 purchases stored, another on the same day gives 3, while one on a later day starts
  // again at 1.
  const int times = latest && Dates::IsToday(latest->time) ? latest->times + 1 : 1;
  Json products = ReadObject(kDayPurchaseTimes);
  products[productId] = {{"times", std::to_string(times)}, {"time", std::to_string(Tools::GetCurrentTimeUnix())}};
  WriteObject(kDayPurchaseTimes, products);
}

int DShop::GetItemOpenTime(const std::string& productId) const {
  // The fallback is not stored, so for an unopened offer the result moves with the clock until
  // MarkItemOpen fixes it.
  return JsonMember<int>(ReadObject(kOpenTime), productId).value_or(static_cast<int>(Tools::GetCurrentTimeUnix()));
}

void DShop::MarkItemOpen(const std::string& productId, bool forceMark) {
  Json times = ReadObject(kOpenTime);
  if (!forceMark && JsonMember<int>(times, productId)) return;
  times[productId] = Tools::GetCurrentTimeUnix();
  WriteObject(kOpenTime, times);
}

void DShop::OnLimitTimeItemReset(const std::string& productId) {
  Json times = ReadObject(kOpenTime);
  if (!JsonMember<int>(times, productId)) return;
  // The member stays with a null value, which no longer counts as an opening time.
  times[productId] = nullptr;
  WriteObject(kOpenTime, times);
}
