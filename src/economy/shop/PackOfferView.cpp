/*
 * Draws one pack as a column: a stage with its picture, the items, the old price and the buy
 * button. `Build` makes the parts once without a product, and `Show` fills them, so one view can
 * serve several packs in turn. `StartCountdown` belongs after `Show`, which hides the countdown.
 */
#include "economy/shop/PackOfferView.h"

#include "save/DShop.h"
#include "ui/kit/Kit.h"
#include "ui/kit/Purchase.h"

namespace {

/// A breath in this many steps of its scale, each drawn as a picture once it has been seen.
constexpr int kBreathSteps = 10;

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 discountCopy{-10, -12};
  Vec2 picture{0, 12};
  Vec2 discount{66, -62};
  Vec2 countdown{0, 20};
} kPlaces;

constexpr float kStageHeight = 340;

// Returns the first run of digits: "Save 50% now" gives "50", and a text without digits gives an
// empty string. Where the digits reach the end, the search yields `npos`, and the oversized length
// simply takes the rest.
std::string FirstDigits(const std::string& text) {
  constexpr std::string_view kDigits = "0123456789";
  const size_t start = text.find_first_of(kDigits);
  return start == text.npos ? "" : text.substr(start, text.find_first_not_of(kDigits, start) - start);
}

}  // namespace

void PackOfferView::Build() {
  const float width = kit::InnerWidth(*Parent());
  // The height of 0 is only a start, as the stack fits it to the parts.
  Sized(width, 0).AddComponent<Stack>(StackLayout{.spacing = 20, .fitHeight = true});
  BuildStage(width);
  contents_ = &kit::ListRow(*this, "contents", 164).Add<PackContents>("items", 86.0f);
  contents_->Stretch({16, 16, 0, 0});

  oldPrice_ = &Add<OldPrice>("old_price", kit::Muted(36));
  buyBtn_ = &kit::Button(*this, "buy", kit::Green, "", onBuy_, {380, 112});
  kit::MarkPurchase(*buyBtn_);
  kit::Pulse(buyBtn_->SetMoving(true), 0.03f, kBreathSteps);
  discountTipCopy_ = &buyBtn_->Face().Add<ShopDiscountTip>("discount_copy", ShopDiscountTip::Kind::Off, 92.0f);
  discountTipCopy_->SetAnchor(Align::TopRight).SetPosition(kPlaces.discountCopy).SetRotation(-10);
}

void PackOfferView::BuildStage(float width) {
  stage_ = &kit::Plate(*this, "stage", kit::Flat(kWhite, 28), {width, kStageHeight});
  // The rays are wider than the stage is high and need clipping. The clip sits on a node of their
  // own, so the picture and the badge on the stage are not cut.
  Node& light = stage_->Add("light").Stretch().SetClip(true, {50, 50});
  kit::Rays(light, 720);
  picture_ = &kit::Icon(*stage_, "picture", "", 280);
  picture_->SetPosition(kPlaces.picture);
  kit::Hover(picture_->SetMoving(true));
  kit::Twinkle(*stage_, {width * 0.7f, kStageHeight * 0.7f});
  discountTip_ = &stage_->Add<ShopDiscountTip>("discount", ShopDiscountTip::Kind::Off, 140.0f);
  discountTip_->SetAnchor(Align::TopLeft).SetPosition(kPlaces.discount);
  kit::Pulse(discountTip_->SetMoving(true), 0.05f, kBreathSteps);
  countdown_ = &stage_->Add<OfferCountdown>("countdown", 54.0f);
  countdown_->SetAnchor(Align::Bottom).SetPosition(kPlaces.countdown);
}

void PackOfferView::Show(const MShopItem& item, int look) {
  const DataShop& row = item.GetConfShopItem();
  // Look 1 is purple and look 2 gold; any other value falls back to blue.
  const kit::Tone tone = look == 1 ? kit::Purple : look == 2 ? kit::Gold : kit::Blue;
  stage_->Style().fill = {tone.top, tone.bottom};
  picture_->SetPicture(row.coin_icon_high.empty() ? row.coin_icon : row.coin_icon_high);

  // The tag "0" marks a pack without a discount; the second badge, on the button, also needs look
  // 1.
  const bool discounted = row.tag != "0";
  discountTip_->SetActive(discounted);
  discountTipCopy_->SetActive(discounted && look == 1);
  for (ShopDiscountTip* tip : {discountTip_, discountTipCopy_}) tip->SetDiscountInfo(FirstDigits(row.tag));

  countdown_->SetActive(false);
  contents_->Show(item.Contents());
  oldPrice_->Show(item);
  buyBtn_->SetCaption(item.LocalizedPriceString());
}

void PackOfferView::StartCountdown(const MShopItem& item, Action onExpired) {
  // Marked before the countdown runs, because the time left is reckoned from the saved opening.
  if (item.IsTimeLimit()) DShop::Instance().MarkItemOpen(item.ProductID());
  countdown_->Run(item, std::move(onExpired));
}
