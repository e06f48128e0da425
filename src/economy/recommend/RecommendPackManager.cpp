/*
 * Chooses a pack at one of three moments, saves its id and shows it later. IsShowRecommendPack
 * chooses for a level that opens, while the daily and used-up checks go through ChooseForHome,
 * which also sets the tag that LevelCompleteCanShow reads. All of them rely on GetPopupPackId,
 * where IsDue settles whether and the prices and past purchases settle which. ShowRecommendPackUI
 * has to come after a choice, since it works with the saved id, and it records the levels that
 * later choices are measured from.
 */
#include "economy/recommend/RecommendPackManager.h"

#include "config/GameSettingManager.h"
#include "config/tables/ShopTables.h"
#include "config/topics/QvConfigManager.h"
#include "core/Logging.h"
#include "economy/bag/BagManager.h"
#include "economy/recommend/DRecommendPack.h"
#include "economy/recommend/RecommendPackUI.h"
#include "economy/shop/IAPManager.h"
#include "economy/shop/ShopDataManager.h"
#include "save/DPlayData.h"
#include "save/DUser.h"
#include "services/analytics/Logger.h"
#include "ui/panel/UIManager.h"

namespace {

constexpr std::array kCheckItemIds{ItemId::Magnifier, ItemId::PaperPlane, ItemId::Rocket};
// The same value as the default of the saved levels.
constexpr int kNever = -1;

DRecommendPack& Saved() { return DRecommendPack::Instance(); }
QvConfigManager& Remote() { return QvConfigManager::Instance(); }
int CurrentLevel() { return DPlayData::Instance().TopLevel(); }

bool IsDailyFirstOpen() {
  return Remote().GetTopicRecommendPackDailyFirstOpen() && DUser::Instance().IsTodayFirstLogin();
}

// Answers false so that IsDue can log its reason and leave in one statement.
bool Refuse(std::string_view reason) {
  Logging::Debug("Recommend_Pack   none is due: {}", reason);
  return false;
}

// Asked again at the time of showing, because the choice is saved and the shop may have changed
// since.
bool ChosenPackIsInShop() { return ShopDataManager::Instance().IsProductShowInShop(Saved().ShowPackId()); }

}  // namespace

void RecommendPackManager::Init() {
  if (IAPManager::Instance().CheckIapInitFinish()) return CheckDailyFirstLoginPop();
  // IsDue refuses while the store is not ready, so an earlier check would waste the day's first
  // start.
  EventCenter::AddListener(IapEvent::InitFinished, this, &RecommendPackManager::CheckDailyFirstLoginPop);
}

// The three moments

void RecommendPackManager::CheckDailyFirstLoginPop() {
  if (IsDailyFirstOpen()) ChooseForHome();
}

bool RecommendPackManager::IsShowRecommendPack() {
  // Saved even when nothing is chosen, which replaces an older choice. A level that has already
  // shown a pack does not show another when it is opened again.
  Saved().SetShowPackId(CurrentLevel() == Saved().LastShowLevelInGame() ? "" : GetPopupPackId(true));
  return ChosenPackIsInShop();
}

bool RecommendPackManager::CheckUsedItemRecommendPack() {
  Saved().SetShowPackId("");
  if (!Remote().GetTopicRecommendPackUsedUpPopup() || CurrentLevel() == Saved().LastShowLevelOutGame()) return false;
  // Used up means used in the counted level and none left: 2 uses and 0 in the bag qualify, 0 uses
  // and 0 in the bag do not.
  const auto usedUp = [](int id) { return Saved().UsedCount(id) > 0 && BagManager::Instance().GetItemNum(id) == 0; };
  if (std::ranges::any_of(kCheckItemIds, usedUp)) return ChooseForHome();
  Saved().SetLevelCompleteShowTag(false);
  return false;
}

bool RecommendPackManager::ChooseForHome() {
  const std::string packId = GetPopupPackId(false);
  Saved().SetShowPackId(packId);
  // Id and tag are written together, so a refusal also withdraws a pack that was waiting.
  Saved().SetLevelCompleteShowTag(!packId.empty());
  return !packId.empty();
}

bool RecommendPackManager::LevelCompleteCanShow() const {
  return Saved().LevelCompleteShowTag() && ChosenPackIsInShop();
}

// The choice

bool RecommendPackManager::IsDue(bool inGame) {
  if (!IAPManager::Instance().CheckIapInitFinish()) return Refuse("the store is not ready");
  if (GameSettingManager::Instance().GetShopSwitsh() == 0) return Refuse("the shop is off");
  if (inGame && UI().GetLayerPanelCount(PanelLayer::Pop) > 0) return Refuse("a pop-up is open");

  const int level = CurrentLevel(), lastOffer = Saved().LastShowLevelCD();
  // With a cool-down of 3 and the last offer at level 20, the next is possible from level 23. The
  // first login of the day can lift this rule, but none of the others.
  const bool cooled = lastOffer == kNever || level - lastOffer >= Remote().GetTopicRecommendPackTotalCD();
  if (!cooled && !IsDailyFirstOpen()) return Refuse("another offer has just shown");
  const int packPopLevel = Remote().GetTopicShopPackPopLevel();
  if (level <= packPopLevel) return Refuse("the level is too low");

  // The first interval counts from the minimum level: with 10 and an interval of 5, the first pack
  // inside a level comes at 15. Choices for the home page skip the interval.
  if (Saved().LastPopupLevelInGame() == kNever) Saved().SetLastPopupLevelInGame(packPopLevel);
  if (inGame && level - Saved().LastPopupLevelInGame() < Remote().GetTopicRecommendPackInterval())
    return Refuse("the interval has not passed");
  return true;
}

std::vector<std::string> RecommendPackManager::PackFilter(std::vector<std::string> productIds) {
  std::erase_if(productIds, [](const std::string& id) { return !id.starts_with("word_pack"); });
  return productIds;
}

std::vector<std::string> RecommendPackManager::SortByCost(std::vector<std::string> productIds) {
  // Has to come before the sort, which reads the cost through the looked-up row without a check.
  std::erase_if(productIds, [](const std::string& id) { return !DataShop::Get(id); });
  // Stable, so packs of equal cost keep the order in which the shop listed them.
  std::ranges::stable_sort(productIds, {}, [](const std::string& id) { return DataShop::Get(id)->cost; });
  return productIds;
}

std::string RecommendPackManager::GetPopupPackId(bool inGame) {
  if (!IsDue(inGame)) return {};
  const auto packs = SortByCost(PackFilter(ShopDataManager::Instance().GetShowProductIDs()));
  if (packs.empty()) return {};

  const auto purchased = Saved().PurchasedProductIds();
  // Searching from the dear end finds the dearest bought pack still in the shop: with packs at 2,
  // 5 and 10 and the first two bought, it is the one at 5. Such a find ends the rotation below.
  const auto dearestBought = std::find_first_of(packs.rbegin(), packs.rend(), purchased.begin(), purchased.end());
  if (dearestBought != packs.rend()) return *dearestBought;

  const auto last = Saved().IsShownRecommendPack() ? std::ranges::find(packs, Saved().LastProductId()) : packs.end();
  // Of three packs, after the first comes the second, and after the third the cheapest again. A
  // last pack that has left the shop, or none shown yet, gives a difference of 0 and also starts
  // from the cheapest.
  return packs.end() - last > 1 ? last[1] : packs.front();
}

void RecommendPackManager::ShowRecommendPackUI(bool inGame) {
  SaveShowCDLevel();
  if (inGame) {
    // Two records with two uses: this one starts the interval again, the next keeps the same level
    // from offering twice.
    Saved().SetLastPopupLevelInGame(CurrentLevel());
    Saved().SetLastShowLevelInGame(CurrentLevel());
  } else {
    // The waiting pack is being shown now, so it must not come up again on the next visit.
    Saved().SetLevelCompleteShowTag(false);
    Saved().SetLastShowLevelOutGame(CurrentLevel());
  }
  const std::string packId = Saved().ShowPackId();
  Saved().SetIsShownRecommendPack(true);
  // The rotation in GetPopupPackId goes on from this pack.
  Saved().SetLastProductId(packId);
  UI().ShowPanel<RecommendPackUI>();
  Analysis::Logger::Log("purchse_popup_show", {{"type", inGame ? "interval" : "empty"}, {"shop_id", packId}});
}

// What the choice goes by

void RecommendPackManager::SaveShowCDLevel() { Saved().SetLastShowLevelCD(CurrentLevel()); }

void RecommendPackManager::AddPurchasedProductId(const std::string& productId) {
  auto purchased = Saved().PurchasedProductIds();
  // A pack bought again is kept once; the order does not matter, as the choice goes by price.
  if (std::ranges::find(purchased, productId) != purchased.end()) return;
  purchased.push_back(productId);
  Saved().SetPurchasedProductIds(purchased);
}

void RecommendPackManager::AddUsedItem(int itemId) {
  // Items outside the checked kinds are ignored.
  if (std::ranges::find(kCheckItemIds, itemId) != kCheckItemIds.end())
    Saved().SetUsedCount(itemId, Saved().UsedCount(itemId) + 1);
}

void RecommendPackManager::TryClearUsedItem() {
  // Dropped before the early return, so a waiting pack also goes when the same level is played
  // again.
  Saved().SetLevelCompleteShowTag(false);
  // The counts survive another try at the same level, so uses add up over all the tries.
  if (CurrentLevel() == Saved().LastPlayLevel()) return;
  Saved().SetLastPlayLevel(CurrentLevel());
  for (const int itemId : kCheckItemIds) Saved().SetUsedCount(itemId, 0);
}
