#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <string_view>

#include "platform/Signal.h"

namespace engine {

using namespace platform;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kDegToRad = kPi / 180;

/// A point or a size. Throughout the engine x runs right and y runs up.
struct Vec2 {
  float x = 0, y = 0;

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
  constexpr Vec2 operator*(float k) const { return {x * k, y * k}; }
  constexpr Vec2 operator/(float k) const { return {x / k, y / k}; }
  constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
  constexpr bool operator==(const Vec2&) const = default;

  float Length() const { return std::sqrt(x * x + y * y); }
  /// The same direction at length 1; the zero vector stays zero.
  Vec2 Normalized() const { return Length() > 1e-5f ? *this / Length() : Vec2{}; }
  /// The unit vector `degrees` anticlockwise from the x axis.
  static Vec2 FromAngle(float degrees) { return {std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)}; }
  float Angle() const { return std::atan2(y, x) / kDegToRad; }
};

constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
constexpr float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

/// Not clamped: `t` outside 0 to 1 overshoots.
template <class T>
constexpr T Lerp(T from, T to, float t) {
  return from * (1 - t) + to * t;
}

struct Rect {
  Vec2 min, max;

  static constexpr Rect Around(Vec2 center, Vec2 size) { return {center - size / 2, center + size / 2}; }
  constexpr Vec2 Size() const { return max - min; }
  constexpr Vec2 Center() const { return (min + max) / 2; }
  /// The point at a fraction of the width and height.
  constexpr Vec2 At(Vec2 fraction) const { return min + Size() * fraction; }
  constexpr bool IsEmpty() const { return max.x <= min.x || max.y <= min.y; }
  constexpr bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  constexpr Rect Grown(float by) const { return {min - Vec2{by, by}, max + Vec2{by, by}}; }
  constexpr Rect Moved(Vec2 by) const { return {min + by, max + by}; }
  constexpr Rect Intersection(const Rect& o) const {
    return {{std::max(min.x, o.min.x), std::max(min.y, o.min.y)}, {std::min(max.x, o.max.x), std::min(max.y, o.max.y)}};
  }
  constexpr bool operator==(const Rect&) const = default;
};

/// Distances from the four edges of a box.
struct Insets {
  float left = 0, right = 0, top = 0, bottom = 0;

  static constexpr Insets All(float by) { return {by, by, by, by}; }
};

/// Channels from 0 to 1; white unless told otherwise.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static constexpr Color Hex(uint32_t rgb, float alpha = 1) {
    return {(rgb >> 16 & 255) / 255.0f, (rgb >> 8 & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
  }
  /// Reads "#RGB", "#RRGGBB" or "#RRGGBBAA", with or without the "#".
  static std::optional<Color> Parse(std::string_view text);

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  /// Mixed with white for a positive `amount`, with black for a negative one.
  constexpr Color Shaded(float amount) const {
    const float end = amount > 0 ? 1 : 0, t = amount > 0 ? amount : -amount;
    return {Lerp(r, end, t), Lerp(g, end, t), Lerp(b, end, t), a};
  }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr bool operator==(const Color&) const = default;
};

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kClear{0, 0, 0, 0};

/// A map from one frame of coordinates to another.
struct Transform {
  Vec2 xAxis{1, 0}, yAxis{0, 1}, origin;

  static Transform Of(Vec2 position, float degrees, Vec2 scale);
  constexpr Vec2 Vector(Vec2 v) const { return xAxis * v.x + yAxis * v.y; }
  constexpr Vec2 Point(Vec2 p) const { return Vector(p) + origin; }
  /// The upright box around a transformed rectangle.
  Rect Bounds(const Rect& rect) const;
  /// Applies `inner` first, then this.
  constexpr Transform operator*(const Transform& inner) const {
    return {Vector(inner.xAxis), Vector(inner.yAxis), Point(inner.origin)};
  }
  /// A flattened transform has no inverse; it answers one that maps everything to the origin.
  Transform Inverse() const;
  Vec2 Scale() const { return {xAxis.Length(), yAxis.Length()}; }
};

}  // namespace engine
