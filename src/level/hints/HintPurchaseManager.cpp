/*
 * Sells hints to a player who has run out. A coin purchase charges the bag and adds the pack; when
 * the charge is refused, the pop-up gives way to the coin shop and returns once that closes. Store
 * packs take turns by a saved index into a list filtered from the shop's products. The list is
 * rebuilt when the store is ready or the shop cohort changes, so the index is checked against it
 * at each reading.
 */
#include "level/hints/HintPurchaseManager.h"

#include "config/GameSettingManager.h"
#include "config/RemoteConfigManager.h"
#include "economy/bag/BagManager.h"
#include "economy/hintpurchase/PurchaseHintPop.h"
#include "economy/shop/IapEvent.h"
#include "economy/shop/PopShopV1.h"
#include "economy/shop/ShopDataManager.h"
#include "economy/tiers/UserIdentity.h"
#include "puzzle/play/GameManager.h"
#include "services/analytics/Logger.h"
#include "ui/UIGlobalVariable.h"
#include "ui/panel/UIManager.h"

namespace {

using enum HINT_BTN_TYPE;

// Decides which shop products may take a turn, not their order, which stays the shop's.
constexpr auto kPurchasePackPool = std::to_array<std::string_view>(
    {"word_pack_101", "word_pack_102", "word_pack_103", "word_pack_104", "word_pack_105"});

}  // namespace

void HintPurchaseManager::Init() {
  curPurchasePackIndex_ = GetData(CurPurchasePackIndexKey, 0);
  TryGetPackProductIds();
  EventCenter::AddListener(IapEvent::InitFinished, this, &HintPurchaseManager::TryGetPackProductIds);
  EventCenter::AddListener(IapEvent::PurchaseSuccess, this, &HintPurchaseManager::OnIapPurchaseSuccess);
  EventCenter::AddListener(UserIdentityEventKeys::UserIdentityShopControllerTrigger, this,
                           &HintPurchaseManager::OnShopCohortChange);
}

// With the remote switch off every type passes; with it on, the compass (`HINT_2`) is turned away.
bool HintPurchaseManager::CanPurchaseByVirtualCurrency(HINT_BTN_TYPE type) const {
  return !RemoteConfigManager::Instance().HintAddSwitch() || type == HINT_1 || type == HINT_3 || type == HINT_4;
}

void HintPurchaseManager::ShowHintPurchasePanel(HINT_BTN_TYPE type) { UI().ShowPanel<PurchaseHintPop>(type); }

void HintPurchaseManager::TryPurchaseHintByCurrency(HINT_BTN_TYPE type, const PurchaseCallback& onSuccess) {
  if (!CanPurchaseByVirtualCurrency(type)) return;
  const auto [count, price] = GameSettingManager::Instance().HintPurchase(type);
  auto& bag = BagManager::Instance();
  // Charging comes first, so a refusal grants nothing. For a pack of 3 at 200 coins, 200 are
  // taken, 3 items added, and the callback receives that item id with the count 3.
  if (!bag.CostItem(ItemId::Coin, price, true, true, "purchase_hint")) return GoToCoinShop(type);

  const int itemId = ItemIdConvertUtil::HintType2ItemId(type);
  bag.AddItem(itemId, count, false, "coin_purchase");
  if (onSuccess) onSuccess(type, {itemId, count});
  Analysis::Logger::Log("hint_purchase_coin_success", {{"hint_type", NameOf(type)}});
}

void HintPurchaseManager::GoToCoinShop(HINT_BTN_TYPE type) {
  lastHintBtnType_ = type;
  UI().HidePanel<PurchaseHintPop>();
  UIPanel* shop = UI().ShowPanel<PopShopV1>(SelectCommodityType::Coin);
  if (!shop) return;
  // Set only once the shop is up, because its closing is what clears the flag. Set before the null
  // check, it would stay on when no shop appeared.
  UIGlobalVariable::IsInterceptShowShopAdReward = true;
  shop->HideAnimFinishedCallBack.Add(this, [this] { TryReviewShowPurchase(); });
}

void HintPurchaseManager::TryReviewShowPurchase() {
  UIGlobalVariable::IsInterceptShowShopAdReward = false;
  // The remembered type is cleared as it is read, so a second call does not open the pop-up again.
  if (lastHintBtnType_ != NONE) ShowHintPurchasePanel(std::exchange(lastHintBtnType_, NONE));
}

// ---- The store's packs

void HintPurchaseManager::TryGetPackProductIds() {
  puchasePackProductIds_ = ShopDataManager::Instance().GetShowProductIDs();
  std::erase_if(puchasePackProductIds_,
                [](const std::string& id) { return std::ranges::count(kPurchasePackPool, id) == 0; });
}

void HintPurchaseManager::SetPackIndex(int index) {
  curPurchasePackIndex_ = index;
  SaveData(CurPurchasePackIndexKey, index);
}

// The saved index names the pack to show now, and the one after it is saved at once. With three
// packs, index 2 returns the third and saves (2 + 1) % 3 = 0. An index that no longer fits, say 4
// of 3, starts over: the first pack is returned and 1 saved. The empty case must leave early, as
// the remainder would divide by zero.
std::optional<std::string> HintPurchaseManager::GetCurShowProductIdAndGoToNext() {
  const int count = static_cast<int>(puchasePackProductIds_.size());
  if (count == 0) return std::nullopt;
  const int index = curPurchasePackIndex_ >= 0 && curPurchasePackIndex_ < count ? curPurchasePackIndex_ : 0;
  SetPackIndex((index + 1) % count);
  return puchasePackProductIds_[index];
}

void HintPurchaseManager::OnIapPurchaseSuccess() {
  UI().HidePanel<PurchaseHintPop>();
  // The pack that was just shown comes next again.
  const int count = static_cast<int>(puchasePackProductIds_.size());
  // Undoes the advance made when the pack was shown. With three packs, 2 goes back to 1, and 0
  // wraps to 2. An empty list stores -1, which the getter treats as 0.
  SetPackIndex(curPurchasePackIndex_ > 0 ? curPurchasePackIndex_ - 1 : count - 1);
}

// Another cohort may be shown other packs, so the old position means nothing and the turns start
// from the first.
void HintPurchaseManager::OnShopCohortChange() {
  ClearData(CurPurchasePackIndexKey);
  curPurchasePackIndex_ = 0;
  TryGetPackProductIds();
}

void HintPurchaseManager::CheckShopCellAppendClickOnBuyBtnClicked(Node& shopCell) {
  // Ordinary shop cells carry no marker and are passed over.
  if (auto* marker = shopCell.Get<PurchaseHintPopAppendClick>()) marker->OnShopBuyClicked();
}

// ---- Analytics

void HintPurchaseManager::HintUseFailLogEs(HINT_BTN_TYPE type) {
  Analysis::Logger::Log("hint_level_click",
                        {{"puzzle", NameOf(GameManager::Instance().CurGamePlayType())}, {"hint", NameOf(type)}});
}

void HintPurchaseManager::PurchaseClickLogEs(std::string_view clickKind, HINT_BTN_TYPE type) {
  Analysis::Logger::Log("hint_purchase_ui_click", {{"btn_type", clickKind}, {"hint_type", NameOf(type)}});
}

void HintPurchaseManager::PurchasePopOpenLogEs(bool storeReady, HINT_BTN_TYPE type) {
  Analysis::Logger::Log("hint_purchase_ui_open", {{"ui_iap", storeReady}, {"hint_type", NameOf(type)}});
}
