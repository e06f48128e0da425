/*
 * Sends pooled coins out to random spots around this node and, after a hold, on to a target.
 * `OnFly` works in two passes: the first fixes each coin's flight time, and the second builds the
 * tweens, because the first and last to land must be known before the landing callbacks are made.
 */
#include "economy/counters/FlyCoinsAni.h"

#include "core/ObjectPool.h"
#include "engine/Timer.h"
#include "platform/Random.h"
#include "ui/fly/FlyWidgets.h"

namespace {

/// Where its parts stand, from their anchors.
constexpr struct { Vec2 coin{0, 0}; } kPlaces;

constexpr Seconds kHoldTime = 0.5s, kLatestRoll = 0.5s;

/// One coin of a burst.
struct CoinItem {
  UIFlyCoinAniNode* coin;
  Vec2 initPos;
  Seconds flyTime;
};

float Within(float reach) { return Random::Range(-reach, reach); }

}  // namespace

void FlyCoinsAni::OnFly(OwnerRef owner, Vec2 end, std::function<void(Seconds)> onStart, Action perComplete,
                        Action complete) {
  std::vector<CoinItem> items;
  for (int i = 0; i < settings_.itemCount; ++i) {
    auto* coin = Word::ObjectPool::Get<UIFlyCoinAniNode>();
    coin->SetParent(*this).SetPosition(kPlaces.coin).SetScale(2).SetActive(true);
    Timer::After(coin, kLatestRoll * Random::Range(0.0f, 1.0f), [coin] { coin->SetAnimatorTrigger("roll_diamond"); });
    const Vec2 initPos = WorldPosition() + Vec2{Within(settings_.ofssetX), Within(settings_.offsetY)};
    // By default this lies between 850 and 1750, so a way of 1300 units takes about 0.74 to 1.53
    // seconds.
    const float speed = settings_.flySpeed + Within(settings_.offsetSpeed);
    items.push_back({coin, initPos, Seconds(Distance(initPos, end) / speed)});
  }
  // In the order of arrival, which also holds for coins that land in one frame.
  std::ranges::stable_sort(items, {}, &CoinItem::flyTime);

  for (const CoinItem& item : items) {
    // `[=]` copies the coin's record, since `items` is gone by the time it lands. A single coin is
    // both first and last, and `onStart` then gets 0.
    const auto land = [=, isFirst = &item == &items.front(), isLast = &item == &items.back(),
                       untilLast = items.back().flyTime - item.flyTime] {
      // The coin is given back even when the owner has gone; only the callbacks depend on the
      // owner.
      item.coin->Unspawn();
      if (perComplete && owner.IsAlive()) perComplete();
      if (isFirst && onStart && owner.IsAlive()) onStart(untilLast);
      if (isLast && complete && owner.IsAlive()) complete();
    };
    Tween::Sequence(item.coin)
        .Append(Tween::MoveWorld(*item.coin, item.initPos, settings_.initTime).SetEase(Ease::OutCubic))
        .Join(Tween::Scale(*item.coin, 1.3f, settings_.initTime).SetEase(Ease::Linear))
        .AppendInterval(kHoldTime)
        .Append(Tween::MoveWorld(*item.coin, end, item.flyTime).SetEase(Ease::InOutCubic))
        .Join(Tween::Scale(*item.coin, 1, settings_.initTime).SetEase(Ease::Linear))
        .OnComplete(land);
  }
}
