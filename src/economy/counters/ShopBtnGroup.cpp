/*
 * Puts a coin counter, and on request a diamond counter, in one row and styles them by the name of
 * the panel that holds them. A new group has no style until `InitBtnGroup` finds that name in
 * `kConfig`. In the pop-up style, `LateUpdate` then keeps the row on top of the bar's counters,
 * which it reaches through the shared `ShopBtnBase::barCoins` and `barDiamonds`: first the gap,
 * then the scale, then the position. The fly effect on the same node uses the coin counter's icon
 * as its target.
 */
#include "economy/counters/ShopBtnGroup.h"

#include "core/Logging.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Stack.h"
#include "resources/sound/SoundManager.h"
#include "resources/sound/SoundNames.h"
#include "ui/fly/FlyEffects.h"

namespace {

/// Where its parts stand, from their anchors.
constexpr struct { Vec2 group{-22, -64}; } kPlaces;

constexpr ShopBtnBase::Setup kOnScreen{true, ShopBtnBase::Background::ShopBtnCommonBg};
constexpr ShopBtnBase::Setup kOnPopUp{false, ShopBtnBase::Background::ShopBtnPopBg};

// The keys are views of string literals, so they stay valid for the whole run. A new panel that
// holds a group needs an entry here.
const std::map<std::string_view, ShopBtnBase::Setup> kConfig{
    {"MainPlayGround", kOnScreen},      {"MainPlayGroundDailyV2", kOnScreen},
    {"MainPlayGroundStory", kOnScreen}, {"DailyCalendarPanel", kOnScreen},
    {"DecorationUI", kOnScreen},        {"ShopV1", kOnPopUp},
    {"RewardReceivePanel", kOnPopUp},   {"CompensationRewardPanel", kOnPopUp},
    {"FootPrintRewardPop", kOnPopUp},   {"CoinBankPurchaseSuccess", kOnPopUp},
    {"CoinBankPanel", kOnPopUp},        {"GiftOpenPop", kOnPopUp},
    {"ButterFlyBoxPop", kOnPopUp},      {"CollectionFinishPop", kOnPopUp},
    {"CollectionRewardPop", kOnPopUp},  {"ButterFlyGiftConflictPop", kOnPopUp},
    {"PrizeWheelUI", kOnPopUp},         {"NewCurrencyPrizeWheelUI", kOnPopUp},
};

constexpr Seconds kCoinFlyTime = 0.6s;

}  // namespace

ShopBtnGroup::ShopBtnGroup(bool withDiamonds) {
  AddComponent<Stack>(StackLayout{.axis = Axis::Horizontal, .spacing = 20, .fitWidth = true, .fitHeight = true});
  SetPivot(Align::Right).SetAnchor(Align::TopRight).SetPosition(kPlaces.group);
  // Coins, then diamonds, as on the home page's bar, so that each stands in one place on every screen.
  coinBtn_ = &Add<CoinShopBtn>("coins");
  if (withDiamonds) diamondBtn_ = &Add<DiamondShopBtn>("diamonds");
}

void ShopBtnGroup::InitBtnGroup(std::string_view panelName) {
  const auto found = kConfig.find(panelName);
  // For an unlisted name the counters stay without `Init` and the row is not laid out.
  if (found == kConfig.end()) return Logging::Error("panel name :{} need register，please check!", panelName);
  coinBtn_->Init(found->second);
  if (diamondBtn_) diamondBtn_->Init(found->second);
  Scene::Layout(*this);
}

void ShopBtnGroup::LateUpdate() {
  // Over a dimmed bar, a pop-up's counters cover the bar's own, each where its kind stands there; they are narrower,
  // for they invite to no purchase, so the gap between them is the bar's.
  if (!coinBtn_->OnPopUp()) return;
  const ShopBtnBase* coins = ShopBtnBase::barCoins.Get();
  // `IsWithin` keeps the group from lining up with itself when the bar's counter is its own. The
  // parent is needed for the scale below.
  if (!coins || !coins->IsActiveInHierarchy() || coins->IsWithin(*this) || !Parent()) return;
  // `SetScale` is relative to the parent, so the parent's share is divided out: a bar counter at
  // 0.9 in the world under a parent at 0.6 gives 1.5.
  const float scale = coins->WorldScale().x / Parent()->WorldScale().x;
  const ShopBtnBase* diamonds = ShopBtnBase::barDiamonds.Get();
  auto& layout = Get<Stack>()->Layout();
  if (diamondBtn_ && diamonds && diamonds->IsActiveInHierarchy() && !diamonds->IsWithin(*this)) {
    // The distance between the two left edges, in the bar's own units, less the width of this coin
    // counter: edges 220 apart and a counter 150 wide leave a gap of 70.
    const float gap =
        (diamonds->WorldRect().min.x - coins->WorldRect().min.x) / coins->WorldScale().x - coinBtn_->Size().x;
    // The tolerance spares a new layout every frame for rounding differences.
    if (std::abs(layout.spacing - gap) > 0.5f) {
      layout.spacing = gap;
      Scene::Layout(*this);
    }
  }
  if (std::abs(Scale().x - scale) > 1e-3f) SetScale(scale);
  // Measured after the gap and the scale are set, since both can move the coin counter. Left edges
  // and vertical centres are matched, because the widths differ.
  const Rect bar = coins->WorldRect(), own = coinBtn_->WorldRect();
  const Vec2 shift{bar.min.x - own.min.x, bar.Center().y - own.Center().y};
  if (std::abs(shift.x) > 0.5f || std::abs(shift.y) > 0.5f) SetWorldPosition(WorldPosition() + shift);
}

void ShopBtnGroup::RefreshBtnText() {
  RefreshCoinBtnText();
  RefreshDiamondBtnText();
}

void ShopBtnGroup::RefreshDiamondBtnText() {
  if (diamondBtn_) diamondBtn_->RefreshNum();
}

void ShopBtnFlyEffectController::FlyCoin(OwnerRef owner, int coinEffectCount, Action callBack) {
  // The component must sit on the group's own node; there is no check for null.
  const Node& icon = GetNode().Get<ShopBtnGroup>()->CoinBtn()->IconTrans();
  // The bend of the path is offset in the space of the icon's parent, so it grows and shrinks with
  // the counter.
  const Vec2 middle = icon.Parent()->ToWorld(icon.LocalPosition() - Vec2{50, 50});
  SoundManager::PlaySound(SOUND_NAME::ComFlyCoins);
  const auto param = UITools::GetParamFlyEffect(FlyEffectType::Coin, coinEffectCount,
                                                {start_->WorldPosition(), middle, icon.WorldPosition()});
  UITools::FlyEffectByGroup(std::move(owner), *effectParent_, kCoinFlyTime, param, [callBack](bool isLast) {
    if (isLast && callBack) callBack();
  });
}
