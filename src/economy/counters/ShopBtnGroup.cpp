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
  if (found == kConfig.end()) return Logging::Error("panel name :{} need register，please check!", panelName);
  coinBtn_->Init(found->second);
  if (diamondBtn_) diamondBtn_->Init(found->second);
  Scene::Layout(*this);
}

void ShopBtnGroup::RefreshBtnText() {
  RefreshCoinBtnText();
  RefreshDiamondBtnText();
}

void ShopBtnGroup::RefreshDiamondBtnText() {
  if (diamondBtn_) diamondBtn_->RefreshNum();
}

void ShopBtnFlyEffectController::FlyCoin(OwnerRef owner, int coinEffectCount, Action callBack) {
  const Node& icon = GetNode().Get<ShopBtnGroup>()->CoinBtn()->IconTrans();
  const Vec2 middle = icon.Parent()->ToWorld(icon.LocalPosition() - Vec2{50, 50});
  SoundManager::PlaySound(SOUND_NAME::ComFlyCoins);
  const auto param = UITools::GetParamFlyEffect(FlyEffectType::Coin, coinEffectCount,
                                                {start_->WorldPosition(), middle, icon.WorldPosition()});
  UITools::FlyEffectByGroup(std::move(owner), *effectParent_, kCoinFlyTime, param, [callBack](bool isLast) {
    if (isLast && callBack) callBack();
  });
}
