#pragma once

#include <array>

#include "core/Prelude.h"
#include "engine/anim/Tween.h"
#include "engine/scene/Node.h"

/// What a grouped fly shows.
enum class FlyEffectType { None = 0, Coin = 1, Diamond = 2, Inspiration = 3, ButterFlyPlane = 4 };

template <class T>
struct ParamData {
  T StartValue{}, MidwayValue{}, EndValue{};
};

/// One grouped fly. Positions are in the world.
struct ParamFlyEffect {
  FlyEffectType effectType = FlyEffectType::None;
  int effectCount = 0;
  /// The fly works out its own midway point, and does not fade.
  ParamData<Vec2> PosData;
  ParamData<float> ScaleData{1, 1, 1}, AlphaData{1, 1, 1};

  /// The template that flies; empty for `None`.
  std::string GetEffectPath() const;
  /// Takes that many instances from their pool.
  std::vector<Weak<Node>> GetEffects() const;
  /// Gives them back.
  void Dispose(const std::vector<Weak<Node>>& effects) const;
};

namespace UITools {

using FlyCallback = std::function<void(Node& flown)>;

/// A curved flight between two points of the world.
struct FlyArc {
  Vec2 from, to;
  Seconds flyTime = 0.5s;
  /// Bends to the left of the direction of travel rather than to the right.
  bool isLeftDown = true;
  /// Degrees between the straight line and the way to the bend.
  int angle = 20;
  Easing curve = Ease::InQuad;
};

/// The end of the arc's cubic Bezier curve, and then its two control points.
std::array<Vec2, 3> GetBezierPath(Vec2 from, Vec2 to, int angle, bool isLeftDown);

// Each puts the node under `parent`, if there is one, and flies it along the arc. The callbacks may be empty.
Tween FlyEffect(OwnerRef owner, Node& effect, Node* parent, const FlyArc& arc, FlyCallback onComplete);
Tween FlyItem(OwnerRef owner, Node& icon, Node* parent, const FlyArc& arc, Seconds delayTime, FlyCallback onStartFly,
              FlyCallback onComplete);
Tween FlyIcon(OwnerRef owner, Node& icon, Node* parent, const FlyArc& arc, FlyCallback onStartFly,
              FlyCallback onComplete);

/// By default the effects swell as they burst out and land at their own size.
ParamFlyEffect GetParamFlyEffect(FlyEffectType effectType, int effectCount, ParamData<Vec2> positions,
                                 ParamData<float> scales = {0.3f, 1.3f, 1}, ParamData<float> alphas = {1, 1, 1});

/// Bursts the effects to a cloud `midpointRatio` of the way along and then gathers them, one by one, at the end.
/// `onComplete` runs for each arrival; never when there are no effects. The effects go back to their pool even when
/// `owner` has gone.
std::vector<Tween> FlyEffectByGroup(OwnerRef owner, Node& parent, Seconds flyTime, const ParamFlyEffect& param,
                                    std::function<void(bool isLast)> onComplete, float midpointRatio = 0.25f);

}  // namespace UITools
