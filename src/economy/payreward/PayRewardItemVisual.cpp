/*
 * Draws one milestone as a card and carries out its taps. The look is derived from the item's
 * state and type in `RefreshView`, which runs again when the item changes or a purchase succeeds.
 * A tap is sorted by state first and by type second, and each way to a reward ends in `GetReward`,
 * which accepts only the `Claim` state. Once the reward panel closes, `Leave` slides the card out
 * and reports its place to the screen. Touch is off for the whole screen during the lock and
 * leaving animations, and their end callbacks decide what follows.
 */
#include "economy/payreward/PayRewardItemVisual.h"

#include "ads/GameAdManager.h"
#include "config/tables/ItemTables.h"
#include "config/tables/ShopTables.h"
#include "economy/payreward/PayRewardManager.h"
#include "economy/payreward/PayRewardUI.h"
#include "economy/rewards/RewardReceivePanel.h"
#include "economy/shop/IAPManager.h"
#include "economy/shop/ShopDataManager.h"
#include "engine/Assets.h"
#include "home/HomePage.h"
#include "save/DPlayData.h"
#include "ui/kit/Kit.h"
#include "ui/kit/Purchase.h"

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 title{0, -38};
  Vec2 rewards{0, 244};
  Vec2 button{0, 74};
  Vec2 buttonText{0, 4};
  Vec2 adIcon{0, 4};
  Vec2 lockIcon{6, -22};
} kPlaces;

/// The big card has room for the line that says how much is left to pay.
constexpr float kBigSize = 446.5f, kSmallSize = 401, kWidth = 670, kGap = 28;
constexpr Vec2 kButtonSize{320, 100};
constexpr Seconds kLockShakeTime = 0.5s;

/// The stars are fainter on all but the golden card.
float StarAlpha(std::string_view backgroundImage) {
  return backgroundImage == "UIImage/pay_reward/bonus_01_bg" ? 0.76f : 0.282f;
}

}  // namespace

void PayRewardItemVisual::Build() {
  const DataPay_Reward_Info& info = item_->Info();
  ShapeStyle face = kit::Paper(40);
  face.picture = Assets::LoadPicture(info.bg_image);
  // Half the gap on each of two sides, so that two neighbouring cards stand 14 + 14 = 28 apart.
  bg_ = &Add<Shape>("card", face).Stretch({0, 0, kGap / 2, kGap / 2});
  bg_->Add<Image>("stars", "UIImage/pay_reward/stars").Stretch().SetAlpha(StarAlpha(info.bg_image));
  titleText_ = &kit::Text(*bg_, "pay_need", "", kit::Light(32), kWidth - 60);
  titleText_->SetAnchor(Align::Top).SetPosition(kPlaces.title);

  Node& tray = kit::Plate(*bg_, "rewards", kit::Flat(kit::kCream, 28), {kWidth - 100, 200})
                   .SetAnchor(Align::Bottom)
                   .SetPosition(kPlaces.rewards);
  Node& slots = kit::Row(tray, 8);
  for (const Hint& reward : item_->GetReward()) {
    // A reward without an item row gets no cell in the tray.
    if (const DataItem* row = DataItem::Get(reward.Id))
      slots.Add<kit::RewardCell>("reward", 112.0f).Set(row->item_image_big, std::to_string(reward.Num));
  }
  // The button comes first: the clips animate its parts, and `RefreshView` sets its texts and
  // icons.
  BuildButton();
  BuildClips();
  RefreshView();
}

void PayRewardItemVisual::BuildButton() {
  auto& button = bg_->Add<kit::Tappable>("unlock", kButtonSize, [this] { OnClick(); });
  btn_ = &button.SetAnchor(Align::Bottom).SetPosition(kPlaces.button);
  // The row serves free, ad and paid milestones alike: only an open one sold for money buys (`OnClick`).
  kit::MarkPurchase(button,
                    [this] { return item_->Type() == PayRewardType::Buy && item_->State() == PayRewardState::Open; });
  button.Face().Add<Image>("plate", item_->Info().btn_bg).Stretch();
  btnText_ = &kit::Text(button.Face(), "text", "", kit::Light(42), kButtonSize.x - 70);
  btnText_->SetPosition(kPlaces.buttonText);
  adObj_ = &kit::Icon(button.Face(), "ad", "Kit/video", 76).SetPosition(kPlaces.adIcon);
  lockObj_ = &kit::Icon(button.Face(), "lock", "Kit/lock", 76).SetAnchor(Align::TopRight).SetPosition(kPlaces.lockIcon);
}

void PayRewardItemVisual::BuildClips() {
  AddClip(*bg_, "hide", [this](Tween clip) { clip.Append(kit::SlideOut(*bg_, {260, 0})); });
  AddClip(*btn_, "BtnBg", [this](Tween clip) { clip.Append(Tween::Punch(*btn_, 0.2f, 0.5s)); });
  AddClip(*lockObj_, "lock_doudong", [this](Tween clip) {
    clip.Append(Tween::Shake(*lockObj_, {12, 0}, kLockShakeTime, 6));
  });
}

void PayRewardItemVisual::OnEnable() {
  // Compares the shared objects, not their ids, so an event has to carry the very item that this
  // card holds.
  const auto isMine = [this](const EventObj& event) { return event.Param1.As<PayRewardItemPtr>() == item_; };
  EventCenter::AddListener(PayRewardEvent::OnStateChange, WhileEnabled(), [this, isMine](const EventObj& event) {
    if (isMine(event)) RefreshView();
  });
  EventCenter::AddListener(PayRewardEvent::PlayCanClaimAnim, WhileEnabled(), [this, isMine](const EventObj& event) {
    if (isMine(event)) PlayClip(*btn_, "BtnBg");
  });
  EventCenter::AddListener(IapEvent::PurchaseSuccess, WhileEnabled(), [this](const EventObj& event) {
    RefreshView();  // Any purchase lowers what is left to pay.
    const MShopItem* product = item_->ShopItem();
    if (item_->Type() == PayRewardType::Buy && product && product->ProductID() == event.Param1.As<std::string>())
      BuySuccess();
  });
}

// The look

void PayRewardItemVisual::RefreshView() {
  const PayRewardState state = item_->State();
  // A finished card keeps its last look while the reward panel is up and while it slides out.
  if (state == PayRewardState::Finish) return;
  const bool claimable = state == PayRewardState::Claim;
  const bool showsAd = !claimable && item_->Type() == PayRewardType::AD;
  // The product is tested first: without one the price is a huge placeholder, which must not be
  // shown as a sum.
  const bool showsPayLine = !claimable && item_->ShopItem() && AmountToPay() > 0;

  // The face is stretched over this node, so it follows the new height.
  Sized(kWidth, showsPayLine ? kBigSize : kSmallSize);
  titleText_->SetActive(showsPayLine);
  if (showsPayLine) {
    // With a price of 9.99 and 4.00 spent so far, the line asks for 5.99, behind the currency's
    // sign.
    const std::string amount = fmt::format("{}{:.2f}", item_->GetSymbol(), AmountToPay());
    kit::SetCaption(*titleText_, kit::Key("purchase_bonus_pay_need", amount));
  }
  lockObj_->SetActive(state == PayRewardState::Lock);
  adObj_->SetActive(showsAd);
  // An ad milestone shows the video icon in place of the text until it can be claimed.
  btnText_->SetActive(!showsAd);
  kit::SetCaption(*btnText_, claimable ? kit::Key("purchase_bonus_claim") : ButtonCaption());
}

float PayRewardItemVisual::AmountToPay() const {
  if (item_->Type() != PayRewardType::Recharge) return 0;
  // Negative once the player has spent more than the price, so callers test for more than 0. Both
  // sums are in the player's currency.
  return item_->GetLocalizedPrice() - DPlayData::Instance().TotalLocalizedPrice();
}

kit::Caption PayRewardItemVisual::ButtonCaption() const {
  if (item_->Type() == PayRewardType::Recharge)
    return kit::Key(AmountToPay() > 0 ? "purchase_bonus_go_shop" : "purchase_bonus_claim");
  if (item_->Type() != PayRewardType::Buy) return kit::Key("purchase_bonus_free");
  const MShopItem* product = item_->ShopItem();
  // The dots stand in until the store has reported the product; a tap does nothing in that time.
  return product ? product->LocalizedPriceString() : "…";
}

// Taps

void PayRewardItemVisual::OnClick() {
  // Claiming goes before the type, since a reward that is ready is collected in the same way for
  // every type.
  if (item_->State() == PayRewardState::Claim) return GetReward();
  if (item_->State() == PayRewardState::Lock) return PlayLockAnim();
  if (item_->State() == PayRewardState::Finish) return;
  switch (item_->Type()) {
    case PayRewardType::Free:
      // `GetReward` turns down any state but `Claim`, so a free milestone has to pass through it.
      item_->ChangeState(PayRewardState::Claim);
      return GetReward();
    case PayRewardType::Recharge:
      return GoPay();
    case PayRewardType::AD:
      return PlayAd();
    case PayRewardType::Buy:
      // This only starts the purchase; the `PurchaseSuccess` listener in `OnEnable` carries on
      // from there.
      if (const MShopItem* product = item_->ShopItem()) IAPManager::Instance().Purchase(product->ProductID());
  }
}

void PayRewardItemVisual::PlayLockAnim() {
  ui_.SetTouch(false);
  PlayClip(*lockObj_, "lock_doudong", [this] {
    // Touch returns before the screen scrolls; without this line the screen would stay deaf after
    // a tap on a locked card.
    ui_.SetTouch(true);
    ui_.PlayAutoScrollAnim();
  });
}

void PayRewardItemVisual::GoPay() {
  ui_.Close();
  // Without a home page the tap just closes the screen.
  if (auto* home = UI().GetPanel<HomePage>()) home->ChangePageShow(HomePageType::Shop, true);
}

void PayRewardItemVisual::PlayAd() {
  // The reward is earned also when the card has gone by the end of the ad.
  const auto onFinished = [item = item_, card = Weak(this)] {
    // Only an open milestone moves on, so a late or repeated callback cannot reopen one already
    // claimed. If the card is gone, the saved `Claim` state keeps the reward for a later tap.
    if (item->State() != PayRewardState::Open) return;
    item->ChangeState(PayRewardState::Claim);
    if (card) card->GetReward();
  };
  GameAdManager::Instance().ShowRewardedAd(nullptr, RewardSource::PayReward, {.onFinished = onFinished});
}

void PayRewardItemVisual::BuySuccess() {
  // The purchase must already have turned the milestone to `Claim`; otherwise there is nothing to
  // hand out here.
  if (item_->State() != PayRewardState::Claim) return;
  // The product's own contents are shown first.
  const auto nothingOnTop = [] { return UI().GetPanelCountBaseOnLayer(PanelLayer::PopFunc) == 0; };
  // The wait is bound to this card, and `GetReward` checks the state again, as it may have changed
  // in the meantime.
  Timer::When(this, nothingOnTop, [this] { GetReward(); });
}

void PayRewardItemVisual::GetReward() {
  if (item_->State() != PayRewardState::Claim) return;
  const std::vector<Hint> rewards = PayRewardManager::Instance().GetReward(item_);
  // The card leaves only after the player has closed the reward panel.
  UI().ShowPanel<RewardReceivePanel>(rewards)->SetCloseAction(this, [this] { Leave(); });
}

void PayRewardItemVisual::Leave() {
  ui_.SetTouch(false);
  PlayClip(*bg_, "hide", [this] {
    // After the last milestone the screen is asked to close, and touch stays off.
    if (PayRewardManager::Instance().PayRewardItems().empty()) return EventCenter::Send(PayRewardEvent::ColseUI);
    ui_.SetTouch(true);
    // The index is read while the card is still among its siblings, before a listener can
    // rearrange them.
    EventCenter::Send(PayRewardEvent::Received, SiblingIndex());
  });
}
