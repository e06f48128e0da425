/*
 * Flies pooled icons to counters in two ways: PlayFlyIcons sends a stream of rolling pictures to a
 * shop button, and PlayCoinsFly sends copies of level images to the level's counters. Both raise
 * runningFlies_ at the start and lower it when their last icon lands, and the layer closes only at
 * zero, so overlapping flights keep it open. Landed icons are hidden and wait in a pool for the
 * next flight.
 */
#include "ui/fly/CoinFlyLayer.h"

#include "core/EventKeys.h"
#include "core/Logging.h"
#include "economy/counters/ShopBtnBase.h"
#include "level/screen/BasePlayGround.h"
#include "puzzle/play/GameManager.h"
#include "puzzle/play/IGameView.h"
#include "ui/fly/FlyEffects.h"
#include "ui/fly/FlyWidgets.h"
#include "ui/kit/Kit.h"

REGISTER_PANEL(CoinFlyLayer, .Layer = PanelLayer::Top, .PauseCoverPanel = false);
PANEL_BACK_KEY(CoinFlyLayer, Refused, refusal::kEndsByItself);

namespace {

constexpr Seconds kFlyInterval = 0.08s;
constexpr int kIconOrder = 351, kTrailOrder = 350;

/// Null outside a level. Any mode's screen will do: each has the coin counter in its bar.
Node* LevelCounter(IconItem::IconType type) {
  IGameView* view = GameManager::Instance().CurGameView();
  const BasePlayGround* screen = view ? view->GetPlayGround() : nullptr;
  return screen ? &screen->GetTransByIconType(type) : nullptr;
}

}  // namespace

void CoinFlyLayer::Build() {
  poolNode_ = &Add("PoolNode");
  // Beside the layer rather than in it: the layer closes at the very moment that these play.
  coinParticle_ = &UI().UIRoot().Add<CoinFlyParticle>("CoinFlyParticle");
  coinParticle_->SetSorting("Top", kIconOrder);
}

void CoinFlyLayer::PlayFlyIcons(OwnerRef owner, int num, Vec2 start, int coinNumber, ShopBtnBase* shopButton,
                                Seconds flyTime, std::function<void(int)> onStep, Action onComplete) {
  // With nothing to fly neither callback is called, and the layer stays only if another flight
  // needs it.
  if (num < 1 || !shopButton) return CloseIfIdle();
  ++runningFlies_;
  for (int i = 0; i < num; ++i) {
    RollDiamond& icon = OnGetFlyIcon(*shopButton);
    // The button and the owner may be gone by the time an icon lands, so both are checked at each
    // landing.
    const auto arrive = [=, this, &icon, counter = Weak(shopButton)](Node&) {
      icon.SetActive(false);
      flyIconItemPool_[icon.Name()].push_back(&icon);
      if (onStep && owner.IsAlive()) onStep(i);
      // The first landing starts the count-up. With 5 icons it is given 0.4 s, while the landings
      // themselves are spread over 0.32 s.
      if (i == 0 && counter) counter->PlayCountAddAni(kFlyInterval * num, coinNumber);
      // The icon with the highest index flies longest, so it lands last and closes the flight for
      // all.
      if (i < num - 1) return;
      --runningFlies_;
      if (counter) counter->OnAddComplete(coinNumber);
      if (onComplete && owner.IsAlive()) onComplete();
      // Comes after onComplete, so a new flight started there keeps the layer open.
      CloseIfIdle();
    };
    // The icons set out together, but each takes 0.08 s longer than the one before: with a flyTime
    // of 0.5 s the first three fly for 0.58, 0.66 and 0.74 s.
    const UITools::FlyArc arc{start, shopButton->IconTrans().WorldPosition(), flyTime + kFlyInterval * (i + 1)};
    UITools::FlyIcon(
        this, icon, this, arc, [&icon](Node&) { icon.PlayRollCoin(); }, arrive);
  }
}

RollDiamond& CoinFlyLayer::OnGetFlyIcon(const ShopBtnBase& shopButton) {
  const std::string name = shopButton.GetFlyPrefabName();
  if (name.empty()) Logging::Error("prefabName is null,please check!");
  auto& idle = flyIconItemPool_[name];
  if (idle.empty()) return Add<RollDiamond>(name, shopButton.FlyPicture());
  RollDiamond& icon = *idle.front();
  idle.erase(idle.begin());
  icon.SetActive(true);
  return icon;
}

void CoinFlyLayer::PlayCoinsFly(OwnerRef owner, const IconImages& images, Seconds flyTime, Action callback) {
  using enum IconItem::IconType;
  if (images.empty()) return CloseIfIdle();
  // The gold counter stands for the whole level screen here, whatever types the images have.
  if (!LevelCounter(Gold)) {
    Logging::Error("CoinFlyLayer: there is no level screen to fly to");
    return CloseIfIdle();
  }
  ++runningFlies_;
  Tween lastFlight;
  for (const auto& [image, type] : images) {
    const IconItem item = GetFlyIcon(*image, type);
    item.mImage->SetWorldPosition(image->WorldPosition()).SetActive(true);
    if (type == Inspiration) EventCenter::Send(EventKeys::EventCollectInspration);
    // All flights of the batch take the same time, so the last one made can speak for them all.
    lastFlight = DoCoinFlyAnimation(item, LevelCounter(type)->WorldPosition(), flyTime);
  }
  // The last image decides how the batch is reported: three of Gold followed by two of Inspiration
  // give the type Inspiration and a count of 2.
  const auto type = images.back().second;
  const auto count = static_cast<int>(std::ranges::count(images, type, &IconImages::value_type::second));
  // The target is kept as a position, so the level screen is not asked again at the landing.
  lastFlight.OnComplete([=, this, target = LevelCounter(type)->WorldPosition()] {
    --runningFlies_;
    if (type == Gold) OnCoinFlyComplete(count, target);
    CloseIfIdle();
    if (type == Inspiration) EventCenter::Send(EventKeys::EventOnAddInspration, count);
    if (callback && owner.IsAlive()) callback();
  });
}

IconItem CoinFlyLayer::GetFlyIcon(const Image& image, IconItem::IconType type) {
  // A copy from the pool keeps its sprite and size as they were, hence the match on both type and
  // size.
  const auto idle = std::ranges::find_if(
      coinsPool_, [&](const IconItem& item) { return item.type == type && item.mImage->Size() == image.Size(); });
  if (idle != coinsPool_.end()) {
    // Copied out before the erase, which makes the iterator invalid.
    const IconItem item = *idle;
    coinsPool_.erase(idle);
    return item;
  }
  auto& copy = poolNode_->Add<Image>("icon");
  copy.SetSprite(image.GetSprite()).SetSize(image.Size()).SetSorting("Top", kIconOrder);
  copy.Add<Trail>("trail", 26.0f, 0.2f).SetColor(kit::Gold.top.WithAlpha(0.7f)).SetSorting("Top", kTrailOrder);
  return {type, &copy};
}

Tween CoinFlyLayer::DoCoinFlyAnimation(const IconItem& item, Vec2 target, Seconds flyTime) {
  return Tween::Sequence(this)
      .Append(Tween::MoveWorld(*item.mImage, target, flyTime).SetEase(Ease::InQuad))
      .Join(Tween::Scale(*item.mImage, 0.8f, flyTime).SetEase(Ease::InQuad))
      .OnComplete([this, item] { RecycleObj(item); });
}

void CoinFlyLayer::RecycleObj(const IconItem& item) {
  // The flight shrinks the icon to 0.8, and without the reset its next flight would start at that
  // scale.
  item.mImage->SetActive(false).SetScale(1);
  coinsPool_.push_back(item);
}

void CoinFlyLayer::OnCoinFlyComplete(int count, Vec2 target) {
  coinParticle_->SetWorldPosition(target);
  coinParticle_->PlayParticle();
  EventCenter::Send(EventKeys::EventCoinFlyComplete, count);
  coinParticle_->PlayLight();
}

void CoinFlyLayer::CloseIfIdle() {
  if (runningFlies_ == 0) Close();
}
