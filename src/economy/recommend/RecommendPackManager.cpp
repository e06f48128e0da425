#include "economy/recommend/RecommendPackManager.h"

#include "config/GameSettingManager.h"
#include "config/tables/ShopTables.h"
#include "config/topics/QvConfigManager.h"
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
constexpr int kNever = -1;

DRecommendPack& Saved() { return DRecommendPack::Instance(); }
QvConfigManager& Remote() { return QvConfigManager::Instance(); }
int CurrentLevel() { return DPlayData::Instance().TopLevel(); }

bool IsDailyFirstOpen() {
  return Remote().GetTopicRecommendPackDailyFirstOpen() && DUser::Instance().IsTodayFirstLogin();
}

/// The packs that the shop shows, the cheapest first.
std::vector<std::string> Candidates() {
  auto ids = ShopDataManager::Instance().GetShowProductIDs();
  std::erase_if(ids, [](const std::string& id) { return !id.starts_with("word_pack") || !DataShop::Get(id); });
  std::ranges::stable_sort(ids, {}, [](const std::string& id) { return DataShop::Get(id)->cost; });
  return ids;
}

bool ChosenPackIsInShop() { return ShopDataManager::Instance().IsProductShowInShop(Saved().ShowPackId()); }

}  // namespace

void RecommendPackManager::Init() {
  if (IAPManager::Instance().CheckIapInitFinish()) return CheckDailyFirstLoginPop();
  EventCenter::AddListener(IapEvent::InitFinished, this, &RecommendPackManager::CheckDailyFirstLoginPop);
}

// The three moments

void RecommendPackManager::CheckDailyFirstLoginPop() {
  if (IsDailyFirstOpen()) ChooseForHome();
}

bool RecommendPackManager::IsShowRecommendPack() {
  Saved().SetShowPackId(CurrentLevel() == Saved().LastShowLevelInGame() ? "" : GetPopupPackId(true));
  return ChosenPackIsInShop();
}

bool RecommendPackManager::CheckUsedItemRecommendPack() {
  Saved().SetShowPackId("");
  if (!Remote().GetTopicRecommendPackUsedUpPopup() || CurrentLevel() == Saved().LastShowLevelOutGame()) return false;
  const auto usedUp = [](int id) { return Saved().UsedCount(id) > 0 && BagManager::Instance().GetItemNum(id) == 0; };
  if (std::ranges::any_of(kCheckItemIds, usedUp)) return ChooseForHome();
  Saved().SetLevelCompleteShowTag(false);
  return false;
}

bool RecommendPackManager::ChooseForHome() {
  const std::string packId = GetPopupPackId(false);
  Saved().SetShowPackId(packId);
  Saved().SetLevelCompleteShowTag(!packId.empty());
  return !packId.empty();
}

bool RecommendPackManager::LevelCompleteCanShow() const {
  return Saved().LevelCompleteShowTag() && ChosenPackIsInShop();
}

// The choice

bool RecommendPackManager::IsDue(bool inGame) {
  if (!IAPManager::Instance().CheckIapInitFinish() || GameSettingManager::Instance().GetShopSwitsh() == 0) return false;
  if (inGame && UI().GetLayerPanelCount(PanelLayer::Pop) > 0) return false;

  const int level = CurrentLevel(), lastOffer = Saved().LastShowLevelCD();
  const bool cooled = lastOffer == kNever || level - lastOffer >= Remote().GetTopicRecommendPackTotalCD();
  const int packPopLevel = Remote().GetTopicShopPackPopLevel();
  if (!(cooled || IsDailyFirstOpen()) || level <= packPopLevel) return false;

  if (Saved().LastPopupLevelInGame() == kNever) Saved().SetLastPopupLevelInGame(packPopLevel);
  return !inGame || level - Saved().LastPopupLevelInGame() >= Remote().GetTopicRecommendPackInterval();
}

std::string RecommendPackManager::GetPopupPackId(bool inGame) {
  if (!IsDue(inGame)) return {};
  const auto packs = Candidates();
  if (packs.empty()) return {};

  const auto purchased = Saved().PurchasedProductIds();
  const auto dearestBought = std::find_first_of(packs.rbegin(), packs.rend(), purchased.begin(), purchased.end());
  if (dearestBought != packs.rend()) return *dearestBought;

  const auto last = Saved().IsShownRecommendPack() ? std::ranges::find(packs, Saved().LastProductId()) : packs.end();
  return packs.end() - last > 1 ? last[1] : packs.front();
}

void RecommendPackManager::ShowRecommendPackUI(bool inGame) {
  SaveShowCDLevel();
  if (inGame) {
    Saved().SetLastPopupLevelInGame(CurrentLevel());
    Saved().SetLastShowLevelInGame(CurrentLevel());
  } else {
    Saved().SetLevelCompleteShowTag(false);
    Saved().SetLastShowLevelOutGame(CurrentLevel());
  }
  const std::string packId = Saved().ShowPackId();
  Saved().SetIsShownRecommendPack(true);
  Saved().SetLastProductId(packId);
  UI().ShowPanel<RecommendPackUI>();
  Analysis::Logger::Log("purchse_popup_show", {{"type", inGame ? "interval" : "empty"}, {"shop_id", packId}});
}

// What the choice goes by

void RecommendPackManager::SaveShowCDLevel() { Saved().SetLastShowLevelCD(CurrentLevel()); }

void RecommendPackManager::AddPurchasedProductId(const std::string& productId) {
  auto purchased = Saved().PurchasedProductIds();
  if (std::ranges::find(purchased, productId) != purchased.end()) return;
  purchased.push_back(productId);
  Saved().SetPurchasedProductIds(purchased);
}

void RecommendPackManager::AddUsedItem(int itemId) {
  if (std::ranges::find(kCheckItemIds, itemId) != kCheckItemIds.end())
    Saved().SetUsedCount(itemId, Saved().UsedCount(itemId) + 1);
}

void RecommendPackManager::TryClearUsedItem() {
  Saved().SetLevelCompleteShowTag(false);
  if (CurrentLevel() == Saved().LastPlayLevel()) return;
  Saved().SetLastPlayLevel(CurrentLevel());
  for (const int itemId : kCheckItemIds) Saved().SetUsedCount(itemId, 0);
}
