/*
 * Draws one reward as a glowing icon, springs it from wherever its node stands to a slot, and
 * later sends it to a counter. Two nodes share the work: the flights move, scale and fade the
 * outer node, while the hover and the size given to Setup act on content_ inside it, so neither
 * disturbs the other. The caller has to place the node before the spread, since the path is
 * measured from its current position. Collecting forks by type, as coins and diamonds swap the
 * icon for a burst of flying pieces.
 */
#include "economy/rewards/OpenGiftBoxItemVisual.h"

#include "economy/rewards/HintDisplay.h"
#include "engine/Engine.h"
#include "ui/fly/FlyEffects.h"
#include "ui/kit/Kit.h"

namespace {

/// Where its parts stand, from their anchors.
constexpr struct { Vec2 glow{0, 30}; } kPlaces;

constexpr float kIconSize = 170, kBackDistanceRate = 0.12f, kBombMidRate = 0.25f;
constexpr Seconds kSpreadTime = 0.3s, kBackTime = 0.18s, kWaveDelay = 0.1s, kCollectTime = 0.55s, kBombFlyTime = 0.6s;
constexpr int kBombCount = 5;

}  // namespace

// The fallbacks count from the centre of the canvas: on one of 1080 by 1920, coins go to (353,
// 896) and other items to (0, -840).
Vec2 CollectPoints::TargetOf(OpenGiftBoxItemType type) const {
  const Vec2 corner = Screen::CanvasSize() / 2;
  if (type == OpenGiftBoxItemType::Coin) return coinPoint.value_or(corner - Vec2{187, 64});
  if (type == OpenGiftBoxItemType::Diamond) return diamondPoint.value_or(corner - Vec2{402, 64});
  return otherPoint.value_or(Vec2{0, 120 - corner.y});
}

void OpenGiftBoxItemVisual::Build() {
  // It hovers as one: a picture of it, shifted by whole pixels.
  content_ = &Add("content").SetMoving(true);
  kit::Icon(*content_, "glow", "Kit/glow", kIconSize * 1.9f)
      .SetColor(kit::Gold.top.WithAlpha(0.5f))
      .SetPosition(kPlaces.glow);
  hintDisplay_ = &content_->Add<HintDisplay>("reward", kIconSize, true);
  AddClip(*this, "move", [this](Tween clip) { clip.Append(kit::Hover(*content_)).SetLoops(-1, LoopType::Yoyo); });
}

void OpenGiftBoxItemVisual::Setup(Hint reward, float scale) {
  hintDisplay_->SetHintShow(reward, kit::kTimes);
  content_->SetScale(scale);
}

void OpenGiftBoxItemVisual::PlaySpreadAnim(Vec2 target, Action onArrived) {
  // A target 100 to the right gives a turning point at 112, from which the second move comes back.
  const Vec2 beyond = target + (target - WorldPosition()) * kBackDistanceRate;
  Tween::Sequence(this)
      .Append(Tween::MoveWorld(*this, beyond, kSpreadTime).SetEase(Ease::OutCubic))
      .Join(Tween::Scale(*this, 1.1f, kSpreadTime).From(0.2f))
      .Join(Tween::Fade(*this, 1, 0.1s).From(0))
      .AppendCallback([this] { kit::Sparkle(*this, WorldPosition(), 10); })
      .Append(Tween::MoveWorld(*this, target, kBackTime).SetEase(Ease::InOutSine))
      .Join(Tween::Scale(*this, 1, kBackTime))
      .AppendCallback([this] { Timer::After(this, kWaveDelay, [this] { PlayClip(*this, "move"); }); })
      .OnComplete(std::move(onArrived));
}

void OpenGiftBoxItemVisual::PlayCollectAnim(OpenGiftBoxItemType type, Vec2 target, Action onArrived) {
  if (type != OpenGiftBoxItemType::Other) return PlayBombCollectAnim(type, target, std::move(onArrived));
  // The fade waits for 0.47 s of the 0.55 s flight, so the item vanishes only as it reaches the
  // counter.
  Tween::Sequence(this)
      .Append(Tween::MoveWorld(*this, target, kCollectTime).SetEase(Ease::InBack))
      .Join(Tween::Scale(*this, 0.3f, kCollectTime).SetEase(Ease::InQuad))
      .Join(Tween::Fade(*this, 0, 0.08s).SetDelay(kCollectTime - 0.08s))
      .OnComplete(std::move(onArrived));
}

void OpenGiftBoxItemVisual::PlayBombCollectAnim(OpenGiftBoxItemType type, Vec2 target, Action onArrived) {
  // Goes before the flight, because it switches off whatever children the node has at that moment;
  // the node itself stays active for the pieces.
  HideContent();
  const Vec2 start = WorldPosition();
  const auto effect = type == OpenGiftBoxItemType::Coin ? FlyEffectType::Coin : FlyEffectType::Diamond;
  const auto param =
      UITools::GetParamFlyEffect(effect, kBombCount, {start, Lerp(start, target, kBombMidRate), target}, {1, 1, 1});
  UITools::FlyEffectByGroup(this, *this, kBombFlyTime, param, [onArrived = std::move(onArrived)](bool isLast) {
    if (isLast && onArrived) onArrived();
  });
}

void OpenGiftBoxItemVisual::HideContent() {
  for (Node* child : Children()) child->SetActive(false);
}
