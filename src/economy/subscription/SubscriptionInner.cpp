/*
 * Lays out the subscription offer and fills it from the catalogue. `Build` creates the nodes once,
 * leaving empty whatever depends on the product, the settings or the save; `RefreshInfo` writes
 * those parts and starts the entrance clip, so it must run after `Build` and each time the offer
 * opens. The button passes the purchase to `IAPManager`, and its outcome is not handled here.
 */
#include "economy/subscription/SubscriptionInner.h"

#include "config/GameSettingManager.h"
#include "config/ItemId.h"
#include "economy/shop/IAPManager.h"
#include "economy/shop/ShopDataManager.h"
#include "economy/shop/ShopWidgets.h"
#include "save/DShop.h"
#include "services/device/NativeCaller.h"
#include "ui/kit/Kit.h"
#include "ui/kit/Purchase.h"
#include "ui/widgets/TextWidgets.h"

namespace {

/// A breath in this many steps of its scale, each drawn as a picture once it has been seen.
constexpr int kBreathSteps = 10;

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 light{0, 90};
  // Measured from the top edge, so a negative y hangs the part below it.
  Vec2 crown{0, -72};
  Vec2 twinkle{0, -75};
  Vec2 caption{0, 8};
  Vec2 tray{0, 84};
  Vec2 benefitIcon{46, 0};
  Vec2 benefitText{36, 0};
} kPlaces;

constexpr const char* kLinkColor = "4C71F0";

// Looked up at each use, since the catalogue is empty until the store has reported. Callers must
// handle null. The answer can be the variant for the player's country, whose id may differ from
// `SubscriptionId`.
const MShopItem* Subscription() {
  return ShopDataManager::Instance().GetMShopItemByProductId(ShopDataManager::SubscriptionId);
}

int DailyCount(int itemId) {
  const auto& rewards = GameSettingManager::Instance().GetVipDailyRewards();
  const auto reward = std::ranges::find(rewards, itemId, &RewardItem::Id);
  // A reward missing from the settings counts as 0, and the benefit's caption then shows 0.
  return reward == rewards.end() ? 0 : reward->Num;
}

}  // namespace

void SubscriptionInner::Build() {
  const float width = kit::InnerWidth(*Parent());
  // The width must be set before `BuildWelcomeGift`, which reads it back through `Size()`. The
  // height starts at 0 because the stack fits it to the children.
  Sized(width, 0).AddComponent<Stack>(StackLayout{.spacing = 18, .fitHeight = true});
  BuildWelcomeGift();

  Node& benefits = kit::Column(*this, 10);
  dailyCoins_ = &AddBenefit(benefits, "Kit/coin");
  // This caption has no number in it, so it is set once and its label is not kept. The coin and
  // hint rows wait for `RefreshInfo` to supply their daily counts.
  kit::SetCaption(AddBenefit(benefits, "Kit/no_ads"), kit::Key("iap_vip_benefit2"));
  dailyHints_ = &AddBenefit(benefits, "Kit/hint_1");

  buyBtn_ = &kit::Button(*this, "buy", kit::Green, "", OnBtnBuyClick, {440, 108});
  kit::MarkPurchase(*buyBtn_);
  kit::Pulse(buyBtn_->SetMoving(true), 0.03f, kBreathSteps);
  freeTrial_ = &kit::Paragraph(*this, "", 26);

  linkText_ = &Add<LinkImageText>("links", kit::Muted(24));
  linkText_->Sized(width, 36);
  linkText_->SetHrefColorHex(kLinkColor);
  linkText_->OnLinkClick.Add(this, OnPrivacyTextClick);

  // This only registers the clip; `RefreshInfo` plays it. Capturing `benefits` by reference works
  // because the column is a child of this node. Rows with the indexes 0, 1 and 2 start at 0.15,
  // 0.23 and 0.31 seconds.
  AddClip(*this, "sub", [&benefits](Tween clip) {
    for (Node* row : benefits.Children()) clip.Insert(0.15s + 0.08s * row->SiblingIndex(), kit::SlideIn(*row, {60, 0}));
  });
}

void SubscriptionInner::BuildWelcomeGift() {
  const float width = Size().x;
  Node& stage = kit::Plate(*this, "welcome", kit::Flat({kit::Gold.top, kit::Gold.bottom}, 28), {width, 340});
  // The rays are drawn at 640 on a stage 340 high, so they need the clip to keep them from
  // spilling over the dialog.
  kit::Rays(stage.Add("light").Stretch().SetClip(true, {50, 50}), 640).SetPosition(kPlaces.light);
  kit::Hover(
      kit::Icon(stage, "crown", "Kit/crown", 150).SetAnchor(Align::Top).SetPosition(kPlaces.crown).SetMoving(true), 5);
  kit::Twinkle(stage, {width * 0.8f, 130}).SetAnchor(Align::Top).SetPosition(kPlaces.twinkle);
  kit::Text(stage, "caption", kit::Key("iap_vip_get_now"), kit::Brown(30), width - 40).SetPosition(kPlaces.caption);
  Node& tray = kit::Plate(stage, "tray", kit::Flat(kit::kCream, 22), {width - 32, 136})
                   .SetAnchor(Align::Bottom)
                   .SetPosition(kPlaces.tray);
  items_ = &tray.Add<PackContents>("items", 80.0f);
  items_->Stretch({16, 16, 0, 0});
}

Label& SubscriptionInner::AddBenefit(Node& parent, std::string_view icon) {
  Node& row = kit::ListRow(parent, "benefit", 76);
  kit::Icon(row, "icon", icon, 56).SetAnchor(Align::Left).SetPosition(kPlaces.benefitIcon);
  TextStyle style = kit::Ink(30);
  style.align = Align::Left;
  Label& label = kit::Text(row, "text", "", style, row.Size().x - 110);
  label.SetPosition(kPlaces.benefitText);
  return label;
}

bool SubscriptionInner::RefreshInfo() {
  const MShopItem* item = Subscription();
  // Returns before any node is touched; the panels take false as the sign to close.
  if (!item) return false;
  kit::SetCaption(*dailyCoins_, kit::Key("iap_vip_benefit1", DailyCount(ItemId::Coin)));
  kit::SetCaption(*dailyHints_, kit::Key("iap_vip_benefit3", DailyCount(ItemId::Magnifier)));

  // `auto` makes a copy, so turning the counts into display text leaves the catalogue's own counts
  // as they are.
  auto contents = item->Contents();
  for (auto& content : contents) content.num = kit::Times(content.num);
  items_->Show(contents);

  // The saved flag decides both the button's words and whether the note about the free trial is
  // visible, so the two always agree.
  const bool trial = !DShop::Instance().Subscriped();
  buyBtn_->SetCaption(kit::Key(trial ? "iap_vip_try_free" : "iap_vip_subscribe"));
  kit::SetCaption(*freeTrial_, kit::Key("iap_vip_free_trial", item->LocalizedPriceString()));
  freeTrial_->SetActive(trial);
  // The href values `privacy` and `service` are the exact strings that `OnPrivacyTextClick`
  // compares, so both places must change together.
  linkText_->SetRichText(
      fmt::format("<a href=privacy>{}</a>   ·   <a href=service>{}</a>", Tr("iap_vip_privacy"), Tr("gdpr_terms")));
  PlayClip(*this, "sub");
  return true;
}

void SubscriptionInner::OnBtnBuyClick() {
  // Buys by the id of the item found, not by `SubscriptionId`, so that the country's variant is
  // the one ordered. Without an item the tap does nothing.
  if (const MShopItem* item = Subscription()) IAPManager::Instance().Purchase(item->ProductID());
}

void SubscriptionInner::OnPrivacyTextClick(const std::string& link) {
  const auto& settings = GameSettingManager::Instance();
  if (link == "privacy") NativeCaller::OpenURL(settings.PrivacyPolicyUrl());
  if (link == "service") NativeCaller::OpenURL(settings.ServiceUrl());
}
