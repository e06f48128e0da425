#pragma once

#include <string>
#include <vector>

#include "core/Singleton.h"

/// Decides when one of the shop's packs is recommended, and which: every so many levels, on the home page after a level
/// that used a kind of hint up, and perhaps at the first start of a day.
class RecommendPackManager : public Singleton<RecommendPackManager> {
 public:
  /// The pack that is on offer for a limited time.
  static constexpr std::string_view Pack1Id = "word_pack_1";

  void Init();

  // Each of these three chooses the pack that `ShowRecommendPackUI` will show.

  void CheckDailyFirstLoginPop();
  /// As a level opens: whether a pack is due now.
  bool IsShowRecommendPack();
  /// After a won level: whether a pack now waits for the home page.
  bool CheckUsedItemRecommendPack();

  /// Whether a pack waits for the home page.
  bool LevelCompleteCanShow() const;
  void ShowRecommendPackUI(bool inGame);
  /// The dearest pack that the player has bought before, or else each in turn from the cheapest. Empty when none is
  /// due.
  std::string GetPopupPackId(bool inGame);
  /// Keeps the products that are packs.
  static std::vector<std::string> PackFilter(std::vector<std::string> productIds);
  /// The cheapest first. Those that the shop table lacks are dropped.
  static std::vector<std::string> SortByCost(std::vector<std::string> productIds);

  /// Another offer has shown: holds the packs back for a few levels.
  void SaveShowCDLevel();
  void AddPurchasedProductId(const std::string& productId);
  /// A hint was used.
  void AddUsedItem(int itemId);
  /// A level starts: drops a waiting pack and, unless it is the same level again, the count of hints used.
  void TryClearUsedItem();

 private:
  bool IsDue(bool inGame);
  /// Makes the pack that is due, if any, wait for the home page.
  bool ChooseForHome();
};
