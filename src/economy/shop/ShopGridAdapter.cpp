/*
 * Turns the product ids on show into the shop's scrolling rows. `RefreshView` is the way in: it
 * compares the ids and the country with those of the last build and has `InitData` make the models
 * again only if either differs. The base list then asks for rows through callbacks that index
 * `cellModels_`, so the models must be complete before `SetRows` and `PlaceRows`. Scrolling comes
 * last, because it looks for its target among those same models.
 */
#include "economy/shop/ShopGridAdapter.h"

#include "config/topics/QvConfigManager.h"
#include "core/EventCenter.h"
#include "core/Logging.h"
#include "economy/shop/IAPManager.h"
#include "economy/shop/ShopCells.h"
#include "economy/shop/ShopDataManager.h"
#include "home/pager/PageDragController.h"
#include "resources/GameDynamicRes.h"
#include "ui/anim/TweenScripts.h"

namespace {

constexpr Seconds kSmoothTime = 0.8s;
constexpr float kRowSpacing = 18, kEndMargin = 24;

}  // namespace

void ShopGridAdapter::OnEnable() {
  // `None` refreshes the products without scrolling, so a purchase does not move the list under
  // the player.
  EventCenter::AddListener(IapEvent::PurchaseSuccess, WhileEnabled(),
                           [this] { RefreshView(SelectCommodityType::None); });
}

bool ShopGridAdapter::OnBeginDrag(const PointerEvent& event) {
  // Refusing the drag here keeps the list still while the pager has yet to settle on a page.
  // Without a pager, every drag goes to the base list.
  if (dragController_ && !dragController_->IsPageChangFinished()) return false;
  return RecyclingList::OnBeginDrag(event);
}

void ShopGridAdapter::RefreshView(SelectCommodityType type) {
  if (!IAPManager::Instance().CheckIapInitFinish()) return;
  std::string country = QvConfigManager::Instance().GetShopGroupName().country;
  std::vector<std::string> ids = ShopDataManager::Instance().GetShowProductIDs();
  // The ids alone are not enough: the same id can answer another variant once the country changes,
  // and the cells would then show the old one.
  if (ids != preShopProductId_ || country != preCountryCode_) {
    preCountryCode_ = std::move(country);
    preShopProductId_ = std::move(ids);
    InitData();
  }
  ScrollToPose(type);
}

void ShopGridAdapter::InitData() {
  cellModels_.clear();
  for (const std::string& id : preShopProductId_) {
    const MShopItem* item = ShopDataManager::Instance().GetMShopItemByProductId(id);
    // `nullopt` stands for both a missing item and an item without a kind of cell, so one test
    // covers them. The model can keep the bare pointer because catalogue items stay good for the
    // rest of the run.
    if (const auto viewType = item ? ShopCell::ViewTypeOf(item->GetConfShopItem()) : std::nullopt) {
      cellModels_.push_back({item, *viewType});
    } else {
      Logging::Warn("The shop skips {}: it is not sold in this country, or has no kind of cell", id);
    }
  }
  // These callbacks capture `this` and read `cellModels_` when they are called, so an index is
  // good only for the current models. `show` takes the row's child 0, which has to be the cell
  // that `CreateRow` put there.
  SetRows({.count = static_cast<int>(cellModels_.size()),
           .length = [this](int index) { return ShopCell::HeightOf(cellModels_[index].viewType); },
           .create = [this](int index, Node& parent) { return CreateRow(index, parent); },
           .show = [this](int index, Node& row) { row.Child(0).Get<ShopCell>()->OnCellShow(*cellModels_[index].item); },
           .kind = [this](int index) { return GameDynamicRes::GetShopCellPrefabName(cellModels_[index].viewType); },
           .spacing = kRowSpacing,
           .head = kEndMargin,
           .tail = kEndMargin,
           .extraStart = kEndMargin,
           .extraEnd = kEndMargin});
  PlaceRows();
  OnTableViewInited();
}

Node* ShopGridAdapter::CreateRow(int index, Node& parent) const {
  // The cell has a row around it so that an offer that runs out can vanish and leave the list as it is.
  Node& row = parent.Add("row");
  ShopCell::Create(cellModels_[index].item->GetConfShopItem(), row)
      ->Stretch({.left = kSideMargin, .right = kSideMargin})
      .AddComponent<CellShowTween>();
  return &row;
}

void ShopGridAdapter::ScrollToPose(SelectCommodityType type) {
  if (type != SelectCommodityType::Coin && type != SelectCommodityType::Diamond) return;
  const auto wanted =
      type == SelectCommodityType::Coin ? ShopGridViewType::SingleCommonCoin : ShopGridViewType::SingleCommonDiamond;
  const auto first = std::ranges::find(cellModels_, wanted, &ShopCellModel::viewType);
  // Aims one row above the first match, which leaves the row before it in view. If the first coin
  // cell has index 3, the target is row 2. With index 0 or 1 the result is -1 or 0 and nothing
  // scrolls; the same goes for a kind that is not listed.
  const auto rowBefore = static_cast<int>(first - cellModels_.begin()) - 1;
  if (first != cellModels_.end() && rowBefore > 0) ScrollToRow(rowBefore, kSmoothTime, /*align=*/0);
}
