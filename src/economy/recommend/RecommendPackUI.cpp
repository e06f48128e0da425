/*
 * Uses the stored pack id once: opening reads it, clears it, then either closes at once or shows
 * the item. The countdown belongs to the timed pack alone, and its end closes the panel as a
 * purchase does.
 */
#include "economy/recommend/RecommendPackUI.h"

#include "economy/recommend/DRecommendPack.h"
#include "economy/recommend/RecommendPackManager.h"
#include "economy/shop/IapEvent.h"
#include "economy/shop/PackOfferView.h"
#include "economy/shop/ShopDataManager.h"

REGISTER_PANEL(RecommendPackUI, PanelLayer::PopFunc, PanelEffect::TiledBlack);

namespace {

constexpr int kTimedLook = 2, kPlainLook = 3;

}  // namespace

void RecommendPackUI::OnOpen(const PanelData&) {
  auto& saved = DRecommendPack::Instance();
  const MShopItem* item = ShopDataManager::Instance().GetMShopItemByProductId(saved.ShowPackId());
  saved.SetShowPackId("");
  // Comes before the open check, which then judges the item after any reset.
  if (item) item->TryResetLimitTime();
  if (!item || !item->CheckItemOpen()) return Close();

  EventCenter::AddListener(IapEvent::PurchaseSuccess, WhileOpen(), [this] { Close(); });
  const bool timed = item->ProductID() == RecommendPackManager::Pack1Id;
  ShowPack(*item, timed ? kTimedLook : kPlainLook);
  if (timed) view_->StartCountdown(*item, [this] { Close(); });
}
