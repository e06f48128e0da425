/*
 * Presents the receipt of one purchase: the product's picture and name, then the items it brought.
 * `Present` is the way in and either opens the panel or queues the receipt. Each opening refills
 * the same nodes, so whatever the last receipt left must be cleared or set again. The collect
 * button only sends its events and closes; the receipt's own action runs from `OnClose`, and so
 * also when the panel goes without a tap.
 */
#include "economy/shop/IapSuccessPop.h"

#include "config/tables/ShopTables.h"
#include "core/EventKeys.h"
#include "economy/shop/PopShopV1.h"
#include "economy/shop/ShopWidgets.h"
#include "engine/scene/Templates.h"
#include "home/HomePage.h"
#include "resources/sound/SoundManager.h"
#include "services/analytics/events/MIAPEs.h"
#include "ui/kit/Kit.h"

REGISTER_PANEL(IapSuccessPop, PanelLayer::Pop, PanelEffect::Black);

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 stage{0, 130};
  Vec2 ribbon{0, 460};
  Vec2 title{0, 345};
  Vec2 items{0, -80};
  Vec2 collect{0, -440};
} kPlaces;

constexpr Seconds kBuySuccessSoundDelay = 0.2s, kFirstItemDelay = 0.35s, kItemStagger = 0.09s;
constexpr int kShowEvent = 0, kCollectEvent = 1;
constexpr float kPictureSize = 300, kCoinPackScale = 1.5f, kCoinPictureSize = 230;
constexpr int kItemsPerLine = 4;

// The shop can be a pop-up of its own or a page of the home screen, which may not exist yet.
bool IsShopInView() {
  const auto* home = UI().GetPanel<HomePage>();
  return UI().IsPanelShow<PopShopV1>() || (home && home->CurrentShowPage() == HomePageType::Shop);
}

/// The glitter on a heap of coins; the shop table names it in "animation".
class CoinGlitter : public Node {
  void Build() override { kit::Twinkle(*this, {kCoinPictureSize, kCoinPictureSize}); }
};

}  // namespace

// The path must equal what the shop table holds in "animation", since `ShowProduct` instantiates
// by that text.
REGISTER_TEMPLATE(CoinGlitter, "UIPrefab/Effects/Shop/CoinGlitter");

void IapSuccessPop::Present(Receipt receipt) {
  if (!UI().IsPanelShow<IapSuccessPop>()) {
    UI().ShowPanel<IapSuccessPop>(std::move(receipt));
    return;
  }
  // The receipt lives in the timer's callback until the whole layer is empty, not just this panel.
  // The UI root owns the timer, as a static method has no panel to tie it to.
  Timer::When(
      &UI().UIRoot(), [] { return UI().GetLayerPanelCount(PanelLayer::Pop) == 0; },
      [receipt = std::move(receipt)] { UI().ShowPanel<IapSuccessPop>(receipt); });
}

void IapSuccessPop::Build() {
  // A sibling of the content, so that it can fade while the content pops.
  shopCover_ = &kit::Backing(*this, kit::Flat(kit::kNight.WithAlpha(0.8f), 0)).Stretch(Insets::All(-200));
  Node& content = Add("content");
  Node& stage = content.Add("stage").SetPosition(kPlaces.stage);
  kit::Rays(stage, 820);
  picture_ = &kit::Icon(stage, "picture", "", kPictureSize);
  kit::Hover(picture_->SetMoving(true));
  // Inside the picture, so the glitter takes on its scale and its hovering.
  coinEffectPanel_ = &picture_->Add("effect");

  kit::Ribbon(content, kit::Key("iap_thank_you"), kit::Coral, 540).SetPosition(kPlaces.ribbon);
  title_ = &kit::Text(content, "product", "", kit::Headline(50), 640);
  title_->SetPosition(kPlaces.title);

  items_ = &kit::Plate(content, "items", kit::SmokedGlass(40), {});
  // Hung from its top edge, so that a second line of items makes it grow downwards only.
  items_->SetPivot(Align::Top).SetPosition(kPlaces.items);
  items_->AddComponent<Stack>(StackLayout{.axis = Axis::Horizontal,
                                          .spacing = 16,
                                          .padding = {40, 40, 26, 20},
                                          .perLine = kItemsPerLine,
                                          .fitWidth = true,
                                          .fitHeight = true});
  kit::Button(content, "collect", kit::Green, kit::Key("iap_collect"), [this] { OnCollectClick(); }, {380, 112})
      .SetPosition(kPlaces.collect);

  AddClip(*this, "show", [&](Tween clip) { clip.Append(kit::PopIn(content)).Join(kit::FadeIn(*shopCover_)); });
  AddClip(*this, "hide", [&](Tween clip) { clip.Append(kit::PopOut(content)).Join(kit::FadeOut(*shopCover_)); });
}

void IapSuccessPop::OnOpen(const PanelData& data) {
  // Opened without data, it shows an empty receipt: no product is looked up and the item plate is
  // hidden.
  const Receipt receipt = data.Or(Receipt{});
  productId_ = receipt.productId;
  onClosed_ = receipt.onClosed;
  Timer::After(WhileOpen(), kBuySuccessSoundDelay, [this] {
    SoundManager::PlaySound(SOUND_NAME::IapPurchaseSuccess);
    kit::Confetti(*this);
  });
  shopCover_->SetActive(IsShopInView());
  ShowProduct();
  ShowRewards(receipt.rewards);
}

void IapSuccessPop::ShowProduct() {
  // Cleared before the early return, or an unknown product would keep the glitter of the last one.
  coinEffectPanel_->DestroyChildren();
  const DataShop* row = DataShop::Get(productId_);
  if (!row) return;
  MIAPEs::Instance().IapSuccessRs(kShowEvent, productId_);
  kit::SetCaption(*title_, kit::Key(row->title));
  const bool isCoinPack = row->cellType == "gold" || row->cellType == "lumber";
  const float size = isCoinPack ? kCoinPictureSize : kPictureSize;
  // A coin pack is drawn at 230 and scaled by 1.5, so it spans 345 where others span 300. The
  // scale is set in both cases, because the node is reused.
  picture_->SetPicture(row->coin_icon).Sized(size, size).SetScale(isCoinPack ? kCoinPackScale : 1);
  if (isCoinPack) Templates::Instantiate(row->animation, *coinEffectPanel_);
}

void IapSuccessPop::ShowRewards(const std::vector<Hint>& rewards) {
  items_->DestroyChildren();
  items_->SetActive(!rewards.empty());
  Seconds delay = kFirstItemDelay;
  for (const auto& [id, count] : rewards) {
    // Up to four items fit one line at the large size; a fifth starts a second line and makes them
    // all small.
    auto& slot = items_->Add<item_normal>("item", rewards.size() > kItemsPerLine ? 70.0f : 110.0f, /*onDark=*/true);
    slot.ShowItem(id, std::to_string(count));
    kit::PopIn(slot, delay);
    // The items pop in one after another, at 0.35, 0.44 and 0.53 seconds for the first three.
    delay += kItemStagger;
  }
}

void IapSuccessPop::OnClose(const PanelData& data) {
  TiledBgUI::OnClose(data);
  // Taken out before it runs, so it cannot run twice, and an action that opens the next receipt
  // does not have its new one wiped.
  if (auto onClosed = std::exchange(onClosed_, {})) onClosed();
}

void IapSuccessPop::OnCollectClick() {
  EventCenter::Send(EventKeys::EventAssetsHintNumChange);
  EventCenter::Send(EventKeys::EventShopRefreshItems);
  MIAPEs::Instance().IapSuccessRs(kCollectEvent, productId_);
  Close();
}
