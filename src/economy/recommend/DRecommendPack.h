#pragma once

#include "core/Singleton.h"
#include "save/SaveRecord.h"

/// The saved state of the recommended packs. A level of -1 means never.
class DRecommendPack : public Singleton<DRecommendPack>, SaveRecord {
 public:
  DRecommendPack() : SaveRecord("recommend_pack") {}

  /// The pack chosen for the next pop-up, which takes it.
  STORED_VALUE(std::string, ShowPackId, "show_pack_id");
  /// That pack waits for the home page.
  STORED_VALUE(bool, LevelCompleteShowTag, "level_complete_show_tag");
  STORED_VALUE(bool, IsShownRecommendPack, "is_shown_recommend_pack");
  STORED_VALUE(std::string, LastProductId, "last_product_id");
  STORED_VALUE(std::vector<std::string>, PurchasedProductIds, "purchased_product_ids");

  /// Where the interval between pop-ups in levels counts from.
  STORED_VALUE(int, LastPopupLevelInGame, "last_popup_level_in_game", -1);
  STORED_VALUE(int, LastShowLevelInGame, "last_show_level_in_game", -1);
  STORED_VALUE(int, LastShowLevelOutGame, "last_show_level_out_game", -1);
  /// Where the cool-down counts from that all the packs' pop-ups share.
  STORED_VALUE(int, LastShowLevelCD, "last_show_level_cd", -1);

  /// The level whose uses of hints are being counted.
  STORED_VALUE(int, LastPlayLevel, "last_play_level", -1);
  int UsedCount(int itemId) const { return Read<int>(GetItemIdKey(itemId)); }
  void SetUsedCount(int itemId, int count) { Write<int>(GetItemIdKey(itemId), count); }

 private:
  static std::string GetItemIdKey(int itemId) { return "used_item_" + std::to_string(itemId); }
};
