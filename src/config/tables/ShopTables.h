#pragma once

#include "config/tables/Table.h"

/// A product of the shop.
struct DataShop : Table<DataShop, std::string> {
  static constexpr std::string_view kConfigName = "shop";

  std::string id;
  std::string pack_name;
  std::string product_id;
  std::string product_id_ios;
  float cost = 0;
  std::string contents;  ///< "item,count;item,count", "noads" or "None"
  std::string coin_icon;
  std::string coin_icon_high;
  int discount = 0;
  int originalPrice = 0;
  std::string title;  ///< text id
  std::string productType;
  int buildOrder = 0;
  int order = 0;
  int canBuyTimes = 0;
  int canBuyTimesEveryDays = 0;
  int limitTime = 0;
  std::string cellType;
  std::string title_color;
  std::string tag;
  int startLevel = 0;
  std::string animation;
  std::string afEvent;
  std::string cell_view_type;
  int is_enable = 0;
  FIELDS(DataShop, id, pack_name, product_id, product_id_ios, cost, contents, coin_icon, coin_icon_high, discount,
         originalPrice, title, productType, buildOrder, order, canBuyTimes, canBuyTimesEveryDays, limitTime, cellType,
         title_color, tag, startLevel, animation, afEvent, cell_view_type, is_enable)

  const std::string& GetStoreProductId() const { return product_id; }
};

/// What a kind of payer is offered.
struct DataUser_Identity : Table<DataUser_Identity> {
  static constexpr std::string_view kConfigName = "user_identity";

  int id = 0;
  int shop_config = 0;        ///< DataShop_Identity_Controller id
  int pay_reward_config = 0;  ///< DataPay_Reward_Identity_Controller id
  FIELDS(DataUser_Identity, id, shop_config, pay_reward_config)
};

/// The products hidden from a kind of payer.
struct DataShop_Identity_Controller : Table<DataShop_Identity_Controller> {
  static constexpr std::string_view kConfigName = "shop_identity_controller";

  int id = 0;
  std::vector<std::string> forbid_product_ids;
  FIELDS(DataShop_Identity_Controller, id, forbid_product_ids)
};

/// A milestone of the purchase bonus.
struct DataPay_Reward : Table<DataPay_Reward, std::string> {
  static constexpr std::string_view kConfigName = "pay_reward";

  std::string id;
  int info_id = 0;  ///< DataPay_Reward_Info id
  FIELDS(DataPay_Reward, id, info_id)
};

/// The content of a purchase-bonus milestone.
struct DataPay_Reward_Info : Table<DataPay_Reward_Info> {
  static constexpr std::string_view kConfigName = "pay_reward_info";

  int id = 0;
  int condition_type = 0;
  std::string shop_id;
  std::string reward;  ///< "item,count;item,count"
  std::string bg_image;
  std::string btn_bg;
  std::string title_key;
  FIELDS(DataPay_Reward_Info, id, condition_type, shop_id, reward, bg_image, btn_bg, title_key)
};

/// The purchase bonuses offered to a kind of payer.
struct DataPay_Reward_Identity_Controller : Table<DataPay_Reward_Identity_Controller> {
  static constexpr std::string_view kConfigName = "pay_reward_identity_controller";

  int id = 0;
  std::vector<int> pay_reward_info_ids;
  FIELDS(DataPay_Reward_Identity_Controller, id, pay_reward_info_ids)
};
