/*
 * Runs two free-standing counters, one for coins that opens the shop when tapped and one for
 * tickets. The coin number is either set outright or counted up by a tween, and setting it through
 * `InitCoins` ends a running count. The coin counter listens only while enabled, whereas the
 * ticket counter subscribes once in `Start`.
 */
#include "economy/counters/ButtonShop.h"

#include "config/ItemId.h"
#include "core/EventKeys.h"
#include "economy/bag/BagManager.h"
#include "economy/counters/ShopBtnBase.h"
#include "economy/shop/PopShopV1.h"
#include "platform/Text.h"
#include "services/analytics/events/MIAPEs.h"

namespace {

/// Where its parts stand, from their anchors.
constexpr struct { Vec2 limitedBadge{-8, -4}; } kPlaces;

}  // namespace
#include "ui/kit/Kit.h"

ButtonShop::ButtonShop(bool isAutoInitCoins)
    : Counter("Kit/coin", [this] { ShopBtnClick(); }),
      flash_(&kit::Plate(Face(), "flash", kit::Flat(kWhite, ShapeStyle::kRound), {}).Stretch({14, 0, 6, 6})),
      limitedItems_(&Face()
                         .Add<kit::Badge>("limited", kit::Coral, "%")
                         .SetAnchor(Align::TopRight)
                         .SetPosition(kPlaces.limitedBadge)),
      isAutoInitCoins_(isAutoInitCoins) {}

void ButtonShop::OnEnable() {
  RefreshLimitedMark();
  EventCenter::AddListener(EventKeys::EventAssetsCoinNumChange, WhileEnabled(), [this] { UpdateCoinNum(); });
  EventCenter::AddListener(EventKeys::EventShopRefreshItems, WhileEnabled(), [this] { RefreshLimitedMark(); });
  // Keeps the white plate invisible until `PlayNumberParticl` flashes it.
  flash_->SetAlpha(0);
  // Otherwise the owner sets the first number, but a later change of the coins still updates it.
  if (isAutoInitCoins_) UpdateCoinNum();
}

// It counts for itself, as a pop-up's counters do, and leaves out what waits to be shown as every counter does.
void ButtonShop::UpdateCoinNum() { InitCoins(ShopBtnBase::CountShown(ItemId::Coin, /*onPopUp=*/true)); }

void ButtonShop::InitCoins(int count) {
  // A count still running would write over the new number at its next step.
  countUp_.Kill();
  SetAmount(count);
}

void ButtonShop::RefreshLimitedMark() { limitedItems_->SetActive(ShopBtnBase::IsShopLimitedItems()); }

void ButtonShop::ShopBtnClick() {
  if (!canClick_) return;
  UI().ShowPanel<PopShopV1>();
  MIAPEs::Instance().SetShopEsSource(/*isPassivity=*/false);
}

void ButtonShop::PlayNumberParticl(OwnerRef owner, ScaleEnd onScaleEnd) {
  CounterSwell(GetIcon()).OnComplete([owner, onScaleEnd] {
    // The owner may go during the swell, and its callback is then dropped.
    if (onScaleEnd && owner.IsAlive()) onScaleEnd();
  });
  CounterSwell(GetLabel());
  Tween::Sequence(this).Append(Tween::Fade(*flash_, 0.6f, 0.2s)).Append(Tween::Fade(*flash_, 0, 0.267s));
}

void ButtonShop::CoinAddAnim(Seconds duration) {
  const int end = ShopBtnBase::CountShown(ItemId::Coin, /*onPopUp=*/true);
  // A label that is not a number makes start and end equal, so the count is set at once.
  const int start = Text::ParseInt(GetLabel().GetText()).value_or(end);
  // This also covers a count that fell: from 120 to 118 the difference is -2, and nothing is
  // animated.
  if (end - start < 2) return InitCoins(end);
  countUp_.Kill();
  // The tween covers the gain alone: from 100 to 150 it runs from 0 to 50, and at 24.7 the label
  // says 124.
  countUp_ = Tween::Number(this, 0, static_cast<float>(end - start), duration,
                           [this, start](float gained) { SetAmount(start + static_cast<int>(gained)); });
}

void ButtonTicket::Start() {
  EventCenter::AddListener(EventKeys::EventAssetsTicketNumChange, this, &ButtonTicket::UpdateTicketNum);
}

void ButtonTicket::UpdateTicketNum() { SetAmount(BagManager::Instance().GetItemNum(ItemId::Flower)); }
