#pragma once

#include <map>

#include "config/HintBtnType.h"
#include "config/topics/QvTopicData.h"

/// What a hint costs in the new currency.
struct HintCost {
  int price = 120;
  /// False when the price buys a bundle of hints.
  bool isSingle = true;
};

/// The player's country and the price group that it belongs to; both empty when the country is unknown.
struct ShopGroup {
  std::string country;
  std::string group;
};

/// The remote values of the economy: offers, prices by country, first grants, coin output and the prize wheel.
struct EconomyTopics {
  QvTopicData QvCfgShop{"Shop", "dungeon-8k6f7x2sf", "qv_iap_retain"};
  TopicInt GetTopicShopPackPopLevel{QvCfgShop, "pack_pop_level", 12};
  TopicBool GetTopicShopBetteBidShowAfterReject{QvCfgShop, "better_bid_show_after_reject", true};
  TopicInt GetTopicShopPack1UI{QvCfgShop, "pack_1_ui", 1};
  TopicInt GetTopicShopSpecialUI{QvCfgShop, "pack_special_ui", 1};
  TopicInt GetTopicRecommendPackInterval{QvCfgShop, "interval", 20};
  TopicInt GetTopicRecommendPackTotalCD{QvCfgShop, "cool_down_level", 2};
  TopicBool GetTopicRecommendPackUsedUpPopup{QvCfgShop, "used_up_popup", true};
  TopicBool GetTopicRecommendPackDailyFirstOpen{QvCfgShop, "daily_first_open", false};
  TopicInt GetTopicShopPack1UIShowAfterLevels{QvCfgShop, "better_bid_show_after_levels", 2};
  TopicBool AdjustSwitch{QvCfgShop, "price_adjust_switch", false};
  TopicObject ShopAdjustPriceJson{QvCfgShop, "price_adjust_by_country"};

  /// The group of every country that no group lists.
  static constexpr std::string_view OtherGroup = "others";
  /// The product that is sold for an offer in the player's country: prices differ by country through their ids.
  std::string GetRealShopIdByCountry(std::string_view originId);
  /// Every product of an offer, once each, the origin first.
  std::vector<std::string> GetShopIdsInAllCountry(std::string_view originId) const;
  ShopGroup GetShopGroupName() const;
  /// Builds the tables behind the three lookups above, unless they are built.
  void TryInitShopIdAdjustPrice();

  QvTopicData QvCfgPayReward{"PayReward", "dungeon-8khpb67dp", "qv_purchase_bonus"};
  TopicDouble GetTopicPayRewardDurationDays{QvCfgPayReward, "duration_days", 0.002f};
  TopicInt GetTopicPayRewardOpenLevel{QvCfgPayReward, "start_level", 5};

  QvTopicData QvCfgNewCurrency{"NewCurrency", "dungeon-8r75g76k9", "qv_new_currency"};
  TopicInt NewCurrencySwitch{QvCfgNewCurrency, "economy_switch", 1};
  TopicObject NewCurrencyItemPrice{QvCfgNewCurrency, "item_price"};
  TopicObject NewCurrencyFirstAssets{QvCfgNewCurrency, "first_coin"};
  TopicObject NewCurrencyShopProducts{QvCfgNewCurrency, "shop_products"};
  TopicInt NewCurrencyRewardAdCoins{QvCfgNewCurrency, "reward_ad_coins", 40};

  /// Whether this player buys hints with coins at the moment of use, and has the shop that goes with it.
  bool NewCurrencyUser() const;
  int GetFirstCoin() const;
  int GetFreeHintNum(HINT_BTN_TYPE type) const;
  HintCost GetHintCost(HINT_BTN_TYPE type) const;
  std::vector<std::string> GetShopProducts() const;

  QvTopicData QvCfgGoldOutputMain{"GoldOutputMain", "dungeon-7xzjs0495", "qv_gold_output_main"};
  TopicInt ClassicChapterGold{QvCfgGoldOutputMain, "classic_chapter_gold", 80};
  TopicInt ColorPaintingGold{QvCfgGoldOutputMain, "color_painting_gold", 30};
  TopicInt RewardAdGold{QvCfgGoldOutputMain, "reward_ad_gold", 100};
  TopicInt ExtraWordGold{QvCfgGoldOutputMain, "extra_word_gold", 2};

  QvTopicData QvCfgPrizeWheel{"PrizeWheel", "dungeon-8fbpfhp04", "qv_luckywheel"};
  TopicInt TopicOldWheelOpenLevel{QvCfgPrizeWheel, "turntable_open_level", 40};
  TopicInt GetTopicPrizeWheelOpenLevel{QvCfgPrizeWheel, "open_level", -1};
  TopicObject GetTopicPrizeWheelWheelAward{QvCfgPrizeWheel, "wheelaward"};
  TopicObject GetTopicPrizeWheelIapWheel{QvCfgPrizeWheel, "iapwheel"};

  int GetPrizeWheelMaxCount() const;
  std::vector<int> GetPrizeWheelLightningCountWeights() const;
  float GetPrizeWheelAwardRange() const;
  std::vector<int> GetPrizeWheelSpecialFirstShowRange() const;
  std::vector<int> GetPrizeWheelSpecialWeights() const;
  std::string GetPrizeWheelProductId() const;

 private:
  template <class T>
  using ByText = std::map<std::string, T, std::less<>>;

  struct Offer {
    void Add(const std::string& group, const std::string& productId);

    std::vector<std::string> productIds;
    ByText<std::string> productByGroup;
  };
  struct PriceTables {
    /// Throws when the document has the wrong form.
    explicit PriceTables(const platform::Json& document);

    ByText<Offer> offers;
    ByText<std::string> groupByCountry;
  };

  std::optional<PriceTables> priceTables_;
};
