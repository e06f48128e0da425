/*
 * Shows coins and diamonds in counters whose numbers leave out rewards the player has not yet seen
 * arrive. `CountShown` starts from the bag and subtracts what waits for its pop-up and, in a
 * screen's own bar, what `HoldBack` has added to the totals shared by the whole file.
 * `HeldRewards` remembers what one screen put aside and lets it go on landing or on destruction.
 * The coin and diamond classes supply the item and the text, and register themselves as flight
 * targets when enabled.
 */
#include "economy/counters/ShopBtnBase.h"

#include <algorithm>
#include <limits>

#include "activities/core/NewActivityManager.h"
#include "config/ItemId.h"
#include "core/EventKeys.h"
#include "core/Tools.h"
#include "economy/bag/BagManager.h"
#include "economy/shop/IapEvent.h"
#include "economy/shop/PopShopV1.h"
#include "economy/shop/ShopDataManager.h"
#include "engine/Engine.h"
#include "home/HomePage.h"
#include "level/screen/MainPlayGround.h"
#include "platform/Text.h"
#include "resources/sound/SoundManager.h"
#include "services/analytics/Logger.h"
#include "ui/UIGlobalVariable.h"
#include "ui/fly/FlyWidgets.h"
#include "ui/kit/Kit.h"

namespace {

/// Where its parts stand, from their anchors.
constexpr struct { Vec2 limitedMark{-8, -4}; } kPlaces;

constexpr float kWidthWithPlus = 195, kWidthWithoutPlus = 170;

}  // namespace

Tween CounterSwell(Node& part) {
  return Tween::Sequence(&part).Append(Tween::Scale(part, 1.35f, 0.2s)).Append(Tween::Scale(part, 1, 0.267s));
}

// The base is initialised before the members, so it reads `picture` before `picture_` moves it
// away.
ShopBtnBase::ShopBtnBase(std::string picture)
    : Counter(picture, [this] { OnBtnClick(); }),
      picture_(std::move(picture)),
      limitedMark_(&Face()
                        .Add<kit::Badge>("limited", kit::Coral, "%")
                        .SetAnchor(Align::TopRight)
                        .SetPosition(kPlaces.limitedMark)
                        .SetActive(false)) {
  SetSound({});
  AdjustLayout(false);
}

void ShopBtnBase::Init(Setup setup) {
  // Set before the mark is refreshed below, which stays hidden on a counter that takes no taps.
  canClick_ = setup.clickable;
  // `OnEnable` of the coin and diamond counters reads this to decide whether they become the
  // screen's bar, so `Init` belongs before enabling.
  onPopUp_ = setup.background == Background::ShopBtnPopBg;
  if (setup.background == Background::ShopBtnPopBg) Find<Shape>("pill")->Style().fill = kit::kInk.Shaded(0.14f);
  AdjustLayout(canClick_);
  RefreshLimitedMark();
}

void ShopBtnBase::AdjustLayout(bool showAdd) {
  ShowPlus(showAdd);
  Sized(showAdd ? kWidthWithPlus : kWidthWithoutPlus, Size().y);
}

void ShopBtnBase::OnEnable() {
  RefreshNum();
  RefreshLimitedMark();
  EventCenter::AddListener(EventKeys::EventOnEnterShopPanel, WhileEnabled(),
                           [this] { limitedMark_->SetActive(false); });
  EventCenter::AddListener(EventKeys::EventTimeLimitProductChange, WhileEnabled(), [this] { RefreshLimitedMark(); });
  // The timed offer may have been bought from its own pop-up.
  EventCenter::AddListener(IapEvent::PurchaseSuccess, WhileEnabled(), [this] { RefreshLimitedMark(); });
}

bool ShopBtnBase::IsShopLimitedItems() { return ShopDataManager::Instance().HasPromotionProduct(); }

void ShopBtnBase::RefreshLimitedMark() {
  // -1 stands for no mark, be it for a counter without taps or a shop already entered, while 0
  // seconds left still shows it.
  const int64_t left =
      canClick_ && !UIGlobalVariable::HasEnterShop() ? ShopDataManager::Instance().PromotionSecondsLeft() : -1;
  limitedMark_->SetActive(left >= 0);
  markEnd_ = Tools::GetCurrentTimeUnix() + left;
}

// An offer runs out without a word to anyone, so the mark watches the clock for it.
void ShopBtnBase::Update() {
  // The end time means something only while the mark is shown, so that is tested first.
  if (limitedMark_->IsActive() && Tools::GetCurrentTimeUnix() >= markEnd_) RefreshLimitedMark();
}

void ShopBtnBase::OnBtnClick() { SoundManager::PlayButtonClick(); }

void ShopBtnBase::ESClickDiamondBtn() {
  // The level is asked about first and wins when both panels are shown.
  const char* source = UI().IsPanelShow<MainPlayGround>() ? "level" : UI().IsPanelShow<HomePage>() ? "home" : "others";
  Analysis::Logger::Log("shop_diamond_click", {{"source", source}});
}

std::string ShopBtnBase::UnitConversion(int count) {
  if (count <= 9999) return std::to_string(count);
  const bool millions = count > 999'999;
  // The digits are cut, not rounded: 12345 becomes 12.345 and then "12.3K", and 999999 becomes
  // "999K". With three digits before the point, the point goes too, so 123456 gives "123K". A
  // quotient without a point is handled by `min`, which puts its length in place of "not found".
  const std::string quotient = fmt::format("{}", count / (millions ? 1e6 : 1e3));
  constexpr size_t kDigits = 3;
  const size_t whole = std::min(quotient.find('.'), quotient.size());
  return quotient.substr(0, whole < kDigits ? kDigits + 1 : whole) + (millions ? "M" : "K");
}

void ShopBtnBase::SetCountText(std::string text) {
  // Without this a running count would overwrite the text at its next step.
  countUp_.Kill();
  GetLabel().SetText(std::move(text));
}

void ShopBtnBase::PlayCountAddAni(Seconds duration, int added) {
  // The earlier count is finished, not just stopped, so that its full gain is in the label before
  // that is read as the new start.
  countUp_.Complete();
  const std::optional<int> shown = Text::ParseInt(GetLabel().GetText());
  // A shortened label such as "12.3K" cannot be counted up from, so the right count is shown at
  // once.
  if (!shown) return RefreshNum();
  if (added <= 1) return SetCountText(std::to_string(*shown + added));
  countUp_ = Tween::Number(this, 0, static_cast<float>(added), duration,
                           [this, from = *shown](float gained) { SetAmount(from + static_cast<int>(gained)); });
}

void ShopBtnBase::OnAddComplete(int added) {
  // Ends an earlier swell first, so that two do not scale the same icon and number at once.
  swell_.Complete();
  swell_ = Tween::Sequence(this).Append(CounterSwell(IconTrans())).Join(CounterSwell(TextTrans()));
  swell_.OnComplete([this, added] { ShowAddCount(added); });
}

void ShopBtnBase::ShowAddCount(int added) {
  constexpr Seconds kDropTime = 0.5s;
  if (!fxAddCount_) fxAddCount_ = &Add<CoinsNumAdd>("added");
  // An earlier drop would otherwise hide the shared node in the middle of the new one. A quick
  // second gain thus replaces the first "+n".
  addCountDrop_.Kill();
  fxAddCount_->SetWorldPosition(TextTrans().WorldPosition()).SetActive(true);
  fxAddCount_->SetTextCoinNumber(added);
  fxAddCount_->SetPartActive(true);
  addCountDrop_ = Tween::Sequence(this)
                      .Append(Tween::Shift(*fxAddCount_, {0, -Screen::kWorldUnit / 2}, kDropTime).From(0))
                      .Join(Tween::Fade(*fxAddCount_, 0, kDropTime).From(1).SetEase(Ease::InQuart))
                      .OnComplete([this] { fxAddCount_->SetActive(false); });
}

namespace {

// Totals for the item and not for one counter, so they outlast the counter that was on screen when
// they were put aside.
int heldCoins = 0, heldDiamonds = 0;

// Null for any other item, which is how the functions below know to leave it alone.
int* HeldOf(int itemId) {
  if (itemId == ItemId::Coin) return &heldCoins;
  return itemId == ItemId::Diamond ? &heldDiamonds : nullptr;
}

}  // namespace

int ShopBtnBase::CountShown(int itemId, bool onPopUp) {
  // With 500 in the bag, 100 waiting and 50 held back, a bar shows 350 and a pop-up 400. The
  // result stops at 0, as when coins still held back have been spent already.
  int64_t count = BagManager::Instance().GetItemNum(itemId);
  count -= NewActivityManager::Instance().WaitingToBeShown(itemId);
  if (!onPopUp) count -= HeldBack(itemId);
  return static_cast<int>(std::max<int64_t>(count, 0));
}

void ShopBtnBase::RecountAll() {
  // The counters in this file ignore the number sent along and work out their own through
  // `GetShowText`.
  EventCenter::Send(EventKeys::EventAssetsCoinNumChange, BagManager::Instance().GetItemNum(ItemId::Coin));
  EventCenter::Send(EventKeys::EeventUserDiamondChange);
}

void ShopBtnBase::ForceSetText(int count) {
  const int item = CountedItem();
  // What is held back is not subtracted here, so a caller with a flight still to come must leave
  // it out of `count`.
  const int waiting = item ? NewActivityManager::Instance().WaitingToBeShown(item) : 0;
  SetCountText(UnitConversion(std::max(count - waiting, 0)));
}

void ShopBtnBase::HoldBack(int itemId, int count) {
  int* held = HeldOf(itemId);
  // A negative count would turn holding into letting go. The sum is made in 64 bits and stops at
  // the largest `int` instead of wrapping.
  if (!held || count < 1) return;
  *held = static_cast<int>(std::min<int64_t>(int64_t{*held} + count, std::numeric_limits<int>::max()));
  // The bar may be gone with its screen. The total stands all the same, and a bar enabled later
  // reads it.
  if (ShopBtnBase* bar = itemId == ItemId::Coin ? barCoins.Get() : barDiamonds.Get()) bar->RefreshNum();
}

void ShopBtnBase::LetGo(int itemId, int count) {
  int* held = HeldOf(itemId);
  // The total stops at 0 below, because a negative one would make the bar show more than the bag
  // has.
  if (!held || count < 1) return;
  *held = std::max(*held - count, 0);
  if (ShopBtnBase* bar = itemId == ItemId::Coin ? barCoins.Get() : barDiamonds.Get()) bar->RefreshNum();
}

int ShopBtnBase::HeldBack(int itemId) {
  const int* held = HeldOf(itemId);
  return held ? *held : 0;
}

void HeldRewards::Hold(int itemId, int count) {
  // The same test as in `HoldBack`, so that `held_` records only what was really added to the
  // totals.
  if (!HeldOf(itemId) || count < 1) return;
  ShopBtnBase::HoldBack(itemId, count);
  held_.emplace_back(itemId, count);
}

void HeldRewards::Land(int itemId) {
  // The predicate lets each matching entry go as it is erased, so two holds of 5 coins both end
  // with one landing.
  std::erase_if(held_, [itemId](const std::pair<int, int>& held) {
    if (held.first != itemId) return false;
    ShopBtnBase::LetGo(held.first, held.second);
    return true;
  });
}

void HeldRewards::LetGoAll() {
  // The list is emptied before the first release, so a later call, such as the destructor's, finds
  // nothing to release twice.
  for (const auto& [itemId, count] : std::exchange(held_, {})) ShopBtnBase::LetGo(itemId, count);
}

std::string CoinShopBtn::GetShowText() const { return UnitConversion(CountShown(ItemId::Coin, OnPopUp())); }

int CoinShopBtn::CountedItem() const { return ItemId::Coin; }

void CoinShopBtn::OnEnable() {
  ShopBtnBase::OnEnable();
  EventCenter::AddListener(EventKeys::EventAssetsCoinNumChange, WhileEnabled(), [this] { OnCountChange(); });
  coinAnimTransform = &IconTrans();
  // A pop-up's counter takes over as flight target above but not as the bar, so held-back amounts
  // still refresh the screen's own counter.
  if (!OnPopUp()) barCoins = this;
}

void CoinShopBtn::OnBtnClick() {
  ShopBtnBase::OnBtnClick();
  UI().ShowPanel<PopShopV1>();
}

std::string DiamondShopBtn::GetShowText() const { return UnitConversion(CountShown(ItemId::Diamond, OnPopUp())); }

int DiamondShopBtn::CountedItem() const { return ItemId::Diamond; }

void DiamondShopBtn::OnEnable() {
  ShopBtnBase::OnEnable();
  EventCenter::AddListener(EventKeys::EeventUserDiamondChange, WhileEnabled(), [this] { OnCountChange(); });
  diamondAnimTransform = &IconTrans();
  if (!OnPopUp()) barDiamonds = this;
}

void DiamondShopBtn::OnBtnClick() {
  ShopBtnBase::OnBtnClick();
  UI().ShowPanel<PopShopV1>(SelectCommodityType::Diamond);
  // Only the diamond counter logs its taps; `CoinShopBtn` just opens the shop.
  ESClickDiamondBtn();
}
