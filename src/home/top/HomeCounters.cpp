/*
 * Turns a tap on the home screen's coins or diamonds into a move to the shop page, once the base
 * button has handled the click.
 */
#include "home/top/HomeCounters.h"

#include "home/HomePage.h"
#include "home/HomePageShop.h"
#include "ui/panel/UIManager.h"

void HomeCoinShopBtn::OnBtnClick() {
  ShopBtnBase::OnBtnClick();
  if (auto* home = UI().GetPanel<HomePage>()) home->ChangePageShow(HomePageType::Shop, false);
}

void HomeDiamondBtn::OnBtnClick() {
  ShopBtnBase::OnBtnClick();
  if (auto* home = UI().GetPanel<HomePage>(); home && home->CurrentShowPage() != HomePageType::Shop) {
    auto* shop = home->GetHomePageItem<HomePageShop>(HomePageType::Shop);
    // Diamonds are selected before the page turns to the shop.
    if (shop) shop->OnSetSelectCommodityType(SelectCommodityType::Diamond);
    home->ChangePageShow(HomePageType::Shop, false);
  }
  ESClickDiamondBtn();
}
