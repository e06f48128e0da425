/*
 * Moves icons along curves and plays bursts of pooled effects. At start-up, initialisers register
 * a template for each effect's address and set up standing pools. FlyEffect, FlyItem and FlyIcon
 * send a single node along the arc built by AlongArc. FlyEffectByGroup draws its nodes through
 * GetEffects, scatters them, gathers them at the end point and hands them back through Dispose
 * when the last has arrived.
 */
#include "ui/fly/FlyEffects.h"

#include "core/ObjectPool.h"
#include "engine/Engine.h"
#include "engine/scene/Templates.h"
#include "platform/Random.h"
#include "resources/GameDynamicRes.h"
#include "services/device/VibrateHelper.h"
#include "ui/kit/Kit.h"
#include "ui/widgets/Controls.h"

namespace {

constexpr int kPoolCapacity = 32;
constexpr Seconds kBurstInterval = 0.008s, kArrivalInterval = 0.025s;

// The value itself matters little: initialising it is what makes the pools be set up at start-up.
const bool kPooled = [] {
  for (auto effect : GameDynamicRes::GameWinFlyEffects) Word::ObjectPool::Standing(effect, kPoolCapacity);
  return Word::ObjectPool::Standing(GameDynamicRes::EffectFuncFlyTrial, kPoolCapacity);
}();

/// An icon that sheds sparks as it goes.
class FlyParticle : public Node {
 public:
  explicit FlyParticle(std::string picture) : picture_(std::move(picture)) {}

 protected:
  void Build() override {
    Add<Particles>("sparks", ParticleStyle{.picture = "Kit/sparkle",
                                           .colors = {kWhite, kit::Gold.top},
                                           .rate = 14,
                                           .life = {0.2f, 0.4f},
                                           .speed = {10, 60},
                                           .size = {16, 32},
                                           .endScale = 0.2f})
        .Sized(30, 30);
    kit::Icon(*this, "icon", picture_, 64);
  }

 private:
  std::string picture_;
};

[[maybe_unused]] const bool kRegistered = [] {
  const auto add = [](const char* address, const char* picture) {
    // The lambda keeps only the pointer, so the picture's text must live as long as the template
    // does, as a literal does.
    Templates::Register(address, [picture] { return std::make_unique<FlyParticle>(picture); });
  };
  add(GameDynamicRes::CoinFlyEffect, "Kit/coin");
  add(GameDynamicRes::DiamondFlyEffect, "Kit/diamond");
  add(GameDynamicRes::ButterFlyPlaneFlyEffect, "Kit/hint_4");
  // Effects and icons are paired by index, so both tables must keep the same order, with an icon
  // for each effect.
  for (size_t style = 0; style < GameDynamicRes::GameWinFlyEffects.size(); ++style) {
    add(GameDynamicRes::GameWinFlyEffects[style], GameDynamicRes::GameWinImageIcons[style]);
  }
  return true;
}();

// Wraps a callback for use in a sequence: it is skipped when empty or when the node has gone in
// the meantime.
Action Calling(UITools::FlyCallback callback, Node& node) {
  return [callback = std::move(callback), flown = Weak(&node)] {
    if (callback && flown) callback(*flown);
  };
}

Tween AlongArc(Node& node, Node* parent, const UITools::FlyArc& arc) {
  const auto [end, control1, control2] = UITools::GetBezierPath(arc.from, arc.to, arc.angle, arc.isLeftDown);
  // This happens while the sequence is being built, not when the flight begins, so under FlyItem
  // the node already waits at its start during the delay. A null parent leaves it where it hangs.
  if (parent) node.SetParent(*parent);
  node.SetWorldPosition(arc.from);
  return Tween::Path(node, {control1, control2, end}, arc.flyTime).SetEase(arc.curve ? arc.curve : Ease::InQuad);
}

}  // namespace

std::string ParamFlyEffect::GetEffectPath() const {
  switch (effectType) {
    case FlyEffectType::Coin:
      return GameDynamicRes::CoinFlyEffect;
    case FlyEffectType::Diamond:
      return GameDynamicRes::DiamondFlyEffect;
    case FlyEffectType::Inspiration:
      // Icon styles count from 1 and the paths from 0: style 1 takes path 0.
      return GameDynamicRes::GetGameWinEffectPath(IconStyleManager::Instance().GetIconStyle() - 1);
    case FlyEffectType::ButterFlyPlane:
      return GameDynamicRes::ButterFlyPlaneFlyEffect;
    case FlyEffectType::None:
      break;
  }
  return {};
}

std::vector<Weak<Node>> ParamFlyEffect::GetEffects() const {
  const std::string path = GetEffectPath();
  if (path.empty()) return {};
  if (!Word::ObjectPool::HasPool(path)) Word::ObjectPool::CreatePool(path, kPoolCapacity);
  std::vector<Weak<Node>> effects;
  for (int i = 0; i < effectCount; ++i) {
    // The pool may give nothing, so the result can be shorter than effectCount, and callers should
    // go by its size.
    if (Node* effect = Word::ObjectPool::Get(path)) effects.emplace_back(effect);
  }
  return effects;
}

void ParamFlyEffect::Dispose(const std::vector<Weak<Node>>& effects) const {
  // The path is worked out afresh. For Inspiration it follows the icon style, which must be the
  // same as in GetEffects for the nodes to return to the pool they came from.
  const std::string path = GetEffectPath();
  for (const Weak<Node>& effect : effects) Word::ObjectPool::Set(effect.Get(), path);
}

namespace UITools {

// Returns the end and then the two control points, the first of which is the start itself. From
// (0, 0) to (200, 0) at 45 degrees, half the way is 100 long and tan 45 is 1, so the second
// control is (100, 100) with isLeftDown and (100, -100) without. An angle of 0 gives a straight
// line, and towards 90 the height grows without bound.
std::array<Vec2, 3> GetBezierPath(Vec2 from, Vec2 to, int angle, bool isLeftDown) {
  const Vec2 half = (to - from) / 2;
  const Vec2 side = (isLeftDown ? Vec2{-half.y, half.x} : Vec2{half.y, -half.x}).Normalized();
  const float height = half.Length() * std::tan(static_cast<float>(angle) * kDegToRad);
  return {to, from, from + half + side * height};
}

Tween FlyEffect(OwnerRef owner, Node& effect, Node* parent, const FlyArc& arc, FlyCallback onComplete) {
  return Tween::Sequence(std::move(owner))
      .Append(AlongArc(effect, parent, arc))
      .AppendCallback(Calling(std::move(onComplete), effect));
}

Tween FlyItem(OwnerRef owner, Node& icon, Node* parent, const FlyArc& arc, Seconds delayTime, FlyCallback onStartFly,
              FlyCallback onComplete) {
  return Tween::Sequence(std::move(owner))
      .AppendInterval(delayTime)
      .AppendCallback(Calling(std::move(onStartFly), icon))
      .Append(AlongArc(icon, parent, arc))
      .AppendCallback(Calling(std::move(onComplete), icon));
}

Tween FlyIcon(OwnerRef owner, Node& icon, Node* parent, const FlyArc& arc, FlyCallback onStartFly,
              FlyCallback onComplete) {
  // The short wait makes onStartFly come after this call rather than within it.
  return FlyItem(std::move(owner), icon, parent, arc, 0.01s, std::move(onStartFly), std::move(onComplete));
}

ParamFlyEffect GetParamFlyEffect(FlyEffectType effectType, int effectCount, ParamData<Vec2> positions,
                                 ParamData<float> scales, ParamData<float> alphas) {
  return {effectType, effectCount, positions, scales, alphas};
}

// Without any effects the result is empty and onComplete is not called, so a caller must not rely
// on it to go on.
std::vector<Tween> FlyEffectByGroup(OwnerRef owner, Node& parent, Seconds flyTime, const ParamFlyEffect& param,
                                    std::function<void(bool)> onComplete, float midpointRatio) {
  const std::vector<Weak<Node>> effects = param.GetEffects();
  const Vec2 start = param.PosData.StartValue, end = param.PosData.EndValue;
  const Vec2 middle = Lerp(start, end, midpointRatio);
  // These are units for the steps below rather than shares of a total. With a flyTime of 1 s and a
  // ratio of 0.4, the move outwards takes 0.8 s, its scaling 1.2 s and the gathering 0.6 s, so the
  // whole lasts longer than flyTime.
  const Seconds burstTime = flyTime * midpointRatio, gatherTime = flyTime - burstTime;
  const int count = static_cast<int>(effects.size());

  std::vector<Tween> flights;
  for (int i = 0; i < count; ++i) {
    Node& effect = *effects[i];
    // Nodes from the pool may carry the scale and place of their last use, so both are set before
    // the node is shown.
    effect.SetParent(parent).SetScale(param.ScaleData.StartValue).SetWorldPosition(start).SetActive(true);
    const Vec2 scatter = Vec2{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)} * Screen::kWorldUnit;
    // Captures by value, so the copies of param and effects outlive this call.
    const auto arrive = [=, isLast = i == count - 1] {
      if (param.effectType == FlyEffectType::Coin) VibrateHelper::PlayVibrationModule(VibrationModule::GetCoin);
      // Before the callback, which may well destroy their parent.
      if (isLast) param.Dispose(effects);
      if (onComplete && owner.IsAlive()) onComplete(isLast);
    };
    // The sequence belongs to the effect and not to the owner: if the owner goes first, the flight
    // still ends and the nodes return to the pool, and only onComplete is left out.
    flights.push_back(Tween::Sequence(&effect)
                          .AppendInterval(kBurstInterval * i)
                          .Append(Tween::MoveWorld(effect, middle + scatter, burstTime * 2).SetEase(Ease::OutSine))
                          .Join(Tween::Scale(effect, param.ScaleData.MidwayValue, burstTime * 3).SetEase(Ease::OutSine))
                          .AppendInterval(kArrivalInterval * i + kBurstInterval * (count - 1 - i))
                          .Append(Tween::MoveWorld(effect, end, gatherTime).SetEase(Ease::InOutQuad))
                          .Join(Tween::Scale(effect, param.ScaleData.EndValue, gatherTime).SetEase(Ease::InOutQuad))
                          .AppendCallback(arrive));
  }
  return flights;
}

}  // namespace UITools
