/*
 * Holds the curves that shape progress, and the splines behind keyed curves and paths. The Out and
 * InOut forms are derived from the In forms by mirroring. Curve finds the keys around a time and
 * leaves the smoothing to CatmullRomPoint. Nothing here keeps state between calls.
 */
#include "engine/anim/Ease.h"

namespace engine {
namespace Ease {
namespace {

// Runs the curve from its far end: OutQuad(0.25) is 1 - 0.75 * 0.75 = 0.4375.
float Out(float (*in)(float), float t) { return 1 - in(1 - t); }
float InOut(float (*in)(float), float t) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }

}  // namespace

float Linear(float t) { return t; }
float InSine(float t) { return 1 - std::cos(t * kPi / 2); }
float OutSine(float t) { return Out(InSine, t); }
float InOutSine(float t) { return InOut(InSine, t); }
float InQuad(float t) { return t * t; }
float OutQuad(float t) { return Out(InQuad, t); }
float InOutQuad(float t) { return InOut(InQuad, t); }
float InCubic(float t) { return t * t * t; }
float OutCubic(float t) { return Out(InCubic, t); }
float InOutCubic(float t) { return InOut(InCubic, t); }
float InQuart(float t) { return t * t * t * t; }
float OutQuart(float t) { return Out(InQuart, t); }
float OutBack(float t) { return Out(InBack, t); }

float InBack(float t) {
  constexpr float kOvershoot = 1.70158f;
  return t * t * t + kOvershoot * t * t * (t - 1);
}

// At 1 the formula would still be about 0.0005 too high, so the end is set exactly.
float OutElastic(float t) { return t >= 1 ? 1 : 1 - std::exp2(-10 * t) * std::cos(t * 20 * kPi / 3); }

float OutBounce(float t) {
  // Each arc is a parabola with its lowest point at `apex`, and neighbours meet at 1: at 4/11 the
  // first gives 7.5625 * 16/121 = 1.
  const auto arc = [t](float apex, float height) { return 7.5625f * (t - apex) * (t - apex) + height; };
  if (t < 4 / 11.0f) return arc(0, 0);
  if (t < 8 / 11.0f) return arc(6 / 11.0f, 0.75f);
  if (t < 10 / 11.0f) return arc(9 / 11.0f, 0.9375f);
  return arc(10.5f / 11, 0.984375f);
}

Easing Curve(std::vector<Vec2> keys) {
  if (keys.size() < 2) return Linear;
  return [keys = std::move(keys)](float t) {
    if (t <= keys.front().x) return keys.front().y;
    const auto next = std::ranges::upper_bound(keys, t, {}, &Vec2::x);
    if (next == keys.end()) return keys.back().y;
    const Vec2 previous = *(next - 1);
    // With keys at 0, 0.2 and 1, a time of 0.6 is segment 1.5. The last key at or before `t` is
    // `previous`, so the divisor is above zero.
    const float segment = static_cast<float>(next - 1 - keys.begin()) + (t - previous.x) / (next->x - previous.x);
    return CatmullRomPoint(keys, segment / static_cast<float>(keys.size() - 1)).y;
  };
}

}  // namespace Ease

Vec2 BezierPoint(std::vector<Vec2> points, float t) {
  for (size_t count = points.size(); count > 1; --count) {
    for (size_t i = 0; i + 1 < count; ++i) points[i] = Lerp(points[i], points[i + 1], t);
  }
  return points.empty() ? Vec2{} : points.front();
}

Vec2 CatmullRomPoint(const std::vector<Vec2>& points, float t) {
  if (points.size() < 2) return points.empty() ? Vec2{} : points.front();
  const int last = static_cast<int>(points.size()) - 1;
  // Stops at the last segment, so that `t` = 1 gives `u` = 1 there instead of reading past the
  // end.
  const int i = std::clamp(static_cast<int>(t * last), 0, last - 1);
  const float u = t * last - i;
  const Vec2 a = points[std::max(i - 1, 0)], b = points[i], c = points[i + 1], d = points[std::min(i + 2, last)];
  return b + ((c - a) * u + (a * 2 - b * 5 + c * 4 - d) * (u * u) + ((b - c) * 3 + d - a) * (u * u * u)) / 2;
}

}  // namespace engine
