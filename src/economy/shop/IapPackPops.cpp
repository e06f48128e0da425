/*
 * Runs two pop-ups that each offer a single pack, on a shared dialog whose buttons lead to virtual
 * handlers. Opening one looks its product up and closes again if there is nothing to offer;
 * otherwise `ShowPack` fills the view and keeps the item for the buy button.
 */
#include "economy/shop/IapPackPops.h"

#include "config/topics/QvConfigManager.h"
#include "core/Logging.h"
#include "economy/shop/IAPManager.h"
#include "economy/shop/PackOfferView.h"
#include "economy/shop/ShopDataManager.h"
#include "save/DPlayData.h"
#include "save/DShop.h"
#include "services/analytics/events/MIAPEs.h"
#include "ui/kit/Kit.h"
#include "ui/popups/PopOperationManager.h"

REGISTER_PANEL(IapNovicePackPop, PanelLayer::PopFunc, PanelEffect::TiledBlack);
REGISTER_PANEL(IapRetainPackUI, PanelLayer::PopFunc, PanelEffect::TiledBlack);

void IapPackPop::Build() {
  auto& body = kit::Dialog(*this, "", {.onClose = [this] { OnCloseClick(); }});
  view_ = &body.Add<PackOfferView>("offer", [this] { OnBuyClick(); });
}

void IapPackPop::ShowPack(const MShopItem& item, int showTag) {
  // Kept as a pointer, not a copy, so the item must outlive its use here.
  item_ = &item;
  kit::SetCaption(*Find<Label>("title"), kit::Key(item.GetConfShopItem().title));
  view_->Show(item, showTag);
}

void IapPackPop::OnBuyClick() {
  if (item_) IAPManager::Instance().Purchase(item_->ProductID());
}

void IapNovicePackPop::OnOpen(const PanelData&) {
  const MShopItem* item = ShopDataManager::Instance().GetMShopItemByProductId(ShopDataManager::LimitTimePackId);
  // Has to precede the check, which counts an offer with no seconds left as closed.
  if (item) item->TryResetLimitTime();
  if (!item || !item->CheckItemOpen()) return Close();
  MIAPEs::Instance().IapPopNewCloseOrShow(true, ShopDataManager::LimitTimePackId, item->LocalizedPriceString());
  ShowPack(*item, QvConfigManager::Instance().GetTopicShopSpecialUI());
  view_->StartCountdown(*item, [this] { Close(); });
}

void IapNovicePackPop::OnClose(const PanelData&) {
  // Emptied as it is read, so a hide is logged only after a show: an opening that found nothing
  // leaves it null.
  if (const MShopItem* item = std::exchange(item_, nullptr)) {
    MIAPEs::Instance().IapPopNewCloseOrShow(false, ShopDataManager::LimitTimePackId, item->LocalizedPriceString());
  }
}

void IapNovicePackPop::OnBuyClick() {
  MIAPEs::Instance().IapPopNewClilckBuy(ShopDataManager::LimitTimePackId);
  IapPackPop::OnBuyClick();
}

// Only this way out asks for the next pop-up; a countdown that runs out just closes.
void IapNovicePackPop::OnCloseClick() {
  Close();
  PopOperationManager::Instance().TryShow();
}

void IapRetainPackUI::OnOpen(const PanelData&) {
  const MShopItem* item = ShopDataManager::Instance().GetMShopItemByProductId(ShopDataManager::RetainPackId);
  if (!item) {
    Logging::Warn("The catalogue has no retain pack to offer");
    return Close();
  }
  // Whichever product was bought, the offer goes, and without the follow-up offer of
  // `OnCloseClick`.
  EventCenter::AddListener(IapEvent::PurchaseSuccess, WhileOpen(), [this] { Close(); });
  ShowPack(*item, QvConfigManager::Instance().GetTopicShopPack1UI());
  // Recorded only once a pack has really been shown.
  DShop::Instance().SetRetainPackShowLevel(DPlayData::Instance().TopLevel());
}

void IapRetainPackUI::OnCloseClick() {
  Close();
  if (!ShopDataManager::IsBoughtRetainPack() && QvConfigManager::Instance().GetTopicShopBetteBidShowAfterReject()) {
    ShopDataManager::Instance().TryShowLimitTimePack();
  }
}
