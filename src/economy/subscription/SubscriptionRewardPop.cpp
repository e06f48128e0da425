/*
 * Hands over the subscription's gifts in two panels, which grant at opposite ends of their lives.
 * The welcome gift goes into the bag as its panel opens, and the claim button then leads on to the
 * daily reward. The daily coins are added when that second panel closes.
 */
#include "economy/subscription/SubscriptionRewardPop.h"

#include "economy/bag/BagManager.h"
#include "economy/shop/IAPSubscriptionManager.h"
#include "economy/shop/PopShopV1.h"
#include "economy/shop/ShopDataManager.h"
#include "economy/shop/ShopWidgets.h"
#include "resources/sound/SoundManager.h"
#include "services/analytics/events/MIAPEs.h"
#include "ui/kit/Kit.h"
#include "ui/kit/Prize.h"

REGISTER_PANEL(SubscriptionRewardPop, PanelLayer::Pop, PanelEffect::Black);
// With the back key refused here and no close button on either dialog, the claim button is the
// player's way on.
PANEL_BACK_KEY(SubscriptionRewardPop, Refused, refusal::kPaid);
PANEL_BACK_KEY(VipDailyRewardPop, Refused, refusal::kPaid);
REGISTER_PANEL(VipDailyRewardPop, PanelLayer::Pop, PanelEffect::Black);

void SubscriptionRewardPop::Build() {
  shopCover_ = &kit::Backing(*this, kit::Flat(kit::kNight.WithAlpha(0.6f), 0));
  auto& body = kit::Dialog(*this, kit::Key("iap_vip_welcome"), {.tone = kit::Purple, .closeButton = false});
  kit::Prize(body, "Kit/crown", 230);
  items_ = &kit::ListRow(body, "contents", 164).Add<PackContents>("items", 86.0f);
  items_->Stretch({16, 16, 0, 0});
  kit::Button(body, "claim", kit::Green, kit::Key("reward_claim"), [this] { OnClaimBtnClick(); });
}

void SubscriptionRewardPop::OnOpen(const PanelData&) {
  const MShopItem* item = ShopDataManager::Instance().GetMShopItemByProductId(ShopDataManager::SubscriptionId);
  // Without the product nothing is granted or logged, and the daily reward does not follow, since
  // only the claim button opens it.
  if (!item) return Close();
  SoundManager::PlaySound(SOUND_NAME::IapPurchaseSuccess);
  MIAPEs::Instance().IapSuccessRs(0, ShopDataManager::SubscriptionId);
  shopCover_->SetActive(UI().IsPanelShow<PopShopV1>());

  auto contents = item->Contents();
  for (auto& content : contents) {
    // Must come before the count is turned into display text, as `ParseInt` needs the plain
    // number. "500" adds 500; a count that cannot be parsed adds 0.
    BagManager::Instance().AddItem(content.id, Text::ParseInt(content.num).value_or(0), true, "subscription");
    content.num = kit::Times(content.num);
  }
  items_->Show(contents);
}

void SubscriptionRewardPop::OnClaimBtnClick() {
  // The first argument tells the steps apart: 0 as the panel opens, 1 on the claim. The items are
  // already in the bag by now, so the button adds none.
  MIAPEs::Instance().IapSuccessRs(1, ShopDataManager::SubscriptionId);
  Close();
  UI().ShowPanel<VipDailyRewardPop>();
}

void VipDailyRewardPop::Build() {
  auto& body = kit::Dialog(*this, kit::Key("iap_vip_daily_gift"), {.tone = kit::Purple, .closeButton = false});
  // Shows the same constant that `OnClose` grants, so the picture and the payment cannot drift
  // apart.
  kit::Prize(body, "Kit/coins_3").SetText(kit::Times(kRewardCoinCount));
  kit::Button(body, "claim", kit::Green, kit::Key("reward_claim"), [this] { Close(); });
}

void VipDailyRewardPop::OnOpen(const PanelData&) {
  SoundManager::PlaySound(SOUND_NAME::IapPurchaseSuccess);
  IAPSubscriptionManager::OnDailyRewardShown();
}

void VipDailyRewardPop::OnClose(const PanelData&) {
  // Granting here covers every way of closing, and each close adds the coins once more. The
  // manager is told only after they are in the bag.
  BagManager::Instance().AddItem(ItemId::Coin, kRewardCoinCount, true, "subscription_daily_reward");
  IAPSubscriptionManager::OnDailyRewardGranted();
  IAPSubscriptionManager::OnDailyRewardCollected();
}
