#pragma once

#include <map>
#include <string>

#include "core/Singleton.h"
#include "save/SaveRecord.h"

/// Once-only grants, totals of words found, and the counts of the few items that are kept outside the bag.
class DAssets : public Singleton<DAssets>, SaveRecord {
 public:
  struct Item {
    std::string Id;
    int Num = 0;
  };

  DAssets() : SaveRecord("game_assets") {}

  STORED_VALUE(bool, IsFirstCoinAdded, "first_coin_added");
  STORED_VALUE(bool, IsFirstDiamondAdded, "FirstDiamondAdded");
  STORED_VALUE(bool, IsFirstCrownAdded, "FirstCrownAdded");
  STORED_ACCESSORS(bool, GetFBLoginRewardCollected, SetFBLoginRewardCollected, "fb_login_reward_collect");

  // Hints used on the day of installation, and whether the analytics event about them has been sent.
  STORED_ACCESSORS(int, GetHintUseNum, SetHintUseNum, "hint_use_num");
  STORED_ACCESSORS(bool, GetHintUploadAfFinished, SetHintUploadAfFinished, "hint_upload_ad_finished");

  /// Grid words and extra words found in normal levels.
  STORED_VALUE(int, FinishedAllWords, "FinishedAllWords");
  STORED_VALUE(int, FinishedExtraWords, "FinishedExtraWords");
  void AddFinishedWords(int addCount) { SetFinishedAllWords(FinishedAllWords() + addCount); }
  void AddFinishedExtraWords(int addCount) { SetFinishedExtraWords(FinishedExtraWords() + addCount); }

  /// Read from the store once, then served from memory.
  Item& GetItem(const std::string& itemId);
  int GetItemNum(const std::string& itemId) { return GetItem(itemId).Num; }
  int Lumber() { return GetItemNum("item_5"); }
  /// Stores the count and sends EventBuildItemRefresh; an Item already in memory keeps its own count.
  void SetItemNum(const std::string& itemId, int num);
  /// With `notifyItemChange`, a second EventBuildItemRefresh carries the item's id.
  void IncNewItem(const std::string& itemId, int num, bool notifyItemChange);
  bool TryCostItem(const std::string& itemId, int costNum);

 private:
  std::map<std::string, Item> items_;
};
