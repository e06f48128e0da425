#include "home/top/HomeCounters.h"

#include "core/EventKeys.h"
#include "economy/bag/BagManager.h"
#include "home/HomePage.h"
#include "home/HomePageShop.h"
#include "home/top/UserHeader.h"
#include "ui/panel/UIManager.h"

// TODO(rewards): derive both from ShopBtnBase (BtnType Coins with canClick, and Diamond with ESClickDiamondBtn)

namespace {

void Follow(kit::Counter& counter, int itemId, EventKeys changeEvent) {
  const auto refresh = [&counter, itemId] {
    counter.GetLabel().SetText(UserHeader::UnitConversion(BagManager::Instance().GetItemNum(itemId)));
  };
  refresh();
  EventCenter::AddListener(changeEvent, counter.WhileEnabled(), refresh);
}

void TurnToShop(SelectCommodityType commodity) {
  auto* home = UI().GetPanel<HomePage>();
  if (!home || home->CurShowPage() == HomePageType::Shop) return;
  if (auto* shop = home->GetHomePageItem<HomePageShop>(HomePageType::Shop)) shop->OnSetSelectCommodityType(commodity);
  home->ChangePageShow(HomePageType::Shop, false);
}

}  // namespace

HomeCoinShopBtn::HomeCoinShopBtn() : Counter("Kit/coin", [] { TurnToShop(SelectCommodityType::None); }) {}

void HomeCoinShopBtn::OnEnable() {
  coinAnimTransform = &GetIcon();
  Follow(*this, ItemId::Coin, EventKeys::EventAssetsCoinNumChange);
}

HomeDiamondBtn::HomeDiamondBtn() : Counter("Kit/diamond", [] { TurnToShop(SelectCommodityType::Diamond); }) {}

void HomeDiamondBtn::OnEnable() {
  diamondAnimTransform = &GetIcon();
  Follow(*this, ItemId::Diamond, EventKeys::EeventUserDiamondChange);
}
