#include "config/topics/features/EconomyTopics.h"

#include "config/RemoteConfigManager.h"
#include "config/topics/TopicJson.h"
#include "platform/OrderedMap.h"
#include "save/DUser.h"
#include "services/device/NativeCaller.h"

namespace {

/// The form of the price document's two lists: objects whose members are themselves lists.
template <class T>
using GroupedLists = std::vector<OrderedMap<std::string, std::vector<T>>>;

/// What the documents call a hint. The compass has no name, and so no entry.
std::string_view HintName(HINT_BTN_TYPE type) {
  if (type == HINT_BTN_TYPE::HINT_1) return "magnifie";
  if (type == HINT_BTN_TYPE::HINT_3) return "rocket";
  if (type == HINT_BTN_TYPE::HINT_4) return "paper_airplane";
  return {};
}

}  // namespace

std::string EconomyTopics::GetRealShopIdByCountry(std::string_view originId) {
  if (!AdjustSwitch()) return std::string(originId);
  TryInitShopIdAdjustPrice();
  const ShopGroup player = GetShopGroupName();
  if (!priceTables_ || player.country.empty()) return std::string(originId);
  const auto offer = priceTables_->offers.find(originId);
  if (offer == priceTables_->offers.end()) return std::string(originId);
  const auto product = offer->second.productByGroup.find(player.group);
  return product == offer->second.productByGroup.end() ? std::string(originId) : product->second;
}

std::vector<std::string> EconomyTopics::GetShopIdsInAllCountry(std::string_view originId) const {
  if (priceTables_) {
    const auto offer = priceTables_->offers.find(originId);
    if (offer != priceTables_->offers.end()) return offer->second.productIds;
  }
  return {std::string(originId)};
}

ShopGroup EconomyTopics::GetShopGroupName() const {
  const std::string country = DUser::GMCountryCode.value_or(NativeCaller::GetLocalCountry());
  if (country.empty()) return {};
  if (priceTables_) {
    const auto group = priceTables_->groupByCountry.find(country);
    if (group != priceTables_->groupByCountry.end()) return {country, group->second};
  }
  return {country, std::string(OtherGroup)};
}

void EconomyTopics::Offer::Add(const std::string& group, const std::string& productId) {
  const bool added = productByGroup.emplace(group, productId).second;
  if (!added) throw std::invalid_argument(productIds.front() + " names the group " + group + " twice");
  if (std::ranges::find(productIds, productId) == productIds.end()) productIds.push_back(productId);
}

EconomyTopics::PriceTables::PriceTables(const Json& document) {
  for (const auto& entry : ConvertJson<GroupedLists<OrderedMap<std::string, std::string>>>(document.at("shop_id"))) {
    for (const auto& [originId, variants] : entry) {
      Offer& offer = offers.try_emplace(originId, Offer{.productIds = {originId}}).first->second;
      for (const auto& variant : variants) {
        for (const auto& [group, productId] : variant) offer.Add(group, productId);
      }
    }
  }
  for (const auto& entry : ConvertJson<GroupedLists<std::string>>(document.at("country_list"))) {
    for (const auto& [group, countries] : entry) {
      if (group == OtherGroup) continue;
      for (const std::string& country : countries) groupByCountry.emplace(country, group);
    }
  }
}

void EconomyTopics::TryInitShopIdAdjustPrice() {
  if (priceTables_) return;
  const TopicJson document(ShopAdjustPriceJson);
  if (!document)
    Logging::Error("Prices are to differ by country, but \"{}\" is missing", ShopAdjustPriceJson.ValueKey());
  priceTables_ = document.Read([](const Json& json) { return PriceTables(json); });
}

bool EconomyTopics::NewCurrencyUser() const {
  return NewCurrencySwitch() == 1 && RemoteConfigManager::Instance().NewUser_1940();
}

int EconomyTopics::GetFirstCoin() const { return TopicJson(NewCurrencyFirstAssets)["coin"].Or(0); }

int EconomyTopics::GetFreeHintNum(HINT_BTN_TYPE type) const {
  const std::string_view name = HintName(type);
  return name.empty() ? 0 : TopicJson(NewCurrencyFirstAssets)["item"][name].Or(0);
}

HintCost EconomyTopics::GetHintCost(HINT_BTN_TYPE type) const {
  const std::string_view name = HintName(type);
  if (name.empty()) return {};
  const auto countAndPrice = TopicJson(NewCurrencyItemPrice)[name].Or(std::vector<int>{});
  if (countAndPrice.size() < 2) return {};
  return {.price = countAndPrice[1], .isSingle = countAndPrice[0] <= 1};
}

std::vector<std::string> EconomyTopics::GetShopProducts() const {
  return TopicJson(NewCurrencyShopProducts)["shopitems"].Or(std::vector<std::string>{});
}

int EconomyTopics::GetPrizeWheelMaxCount() const { return TopicJson(GetTopicPrizeWheelWheelAward)["maxCount"].Or(6); }

std::vector<int> EconomyTopics::GetPrizeWheelLightningCountWeights() const {
  return TopicJson(GetTopicPrizeWheelWheelAward)["lightningNum"].Or(std::vector{500, 2000, 3000, 3000, 1500});
}

float EconomyTopics::GetPrizeWheelAwardRange() const {
  return TopicJson(GetTopicPrizeWheelWheelAward)["awardrange"].Or(1.5f);
}

std::vector<int> EconomyTopics::GetPrizeWheelSpecialFirstShowRange() const {
  return TopicJson(GetTopicPrizeWheelIapWheel)["first"].Or(std::vector{4, 5});
}

std::vector<int> EconomyTopics::GetPrizeWheelSpecialWeights() const {
  return TopicJson(GetTopicPrizeWheelIapWheel)["rate"].Or(std::vector{1000, 1500, 2000});
}

std::string EconomyTopics::GetPrizeWheelProductId() const {
  return TopicJson(GetTopicPrizeWheelIapWheel)["product_id"].Or<std::string>("word_wheel_3");
}
