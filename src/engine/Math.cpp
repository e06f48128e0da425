/*
 * Reads hex colours and builds, bounds and inverts flat affine transforms.
 */
#include "engine/Math.h"

#include <charconv>

namespace engine {

std::optional<Color> Color::Parse(std::string_view text) {
  if (text.starts_with('#')) text.remove_prefix(1);
  uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  // Empty text, a first character that is no hex digit or a value past 32 bits is an error;
  // characters left over after the digits are refused too.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  switch (text.size()) {
    case 3:
      // Each digit is doubled: f80 becomes ff0000 | 8800 | 0, which is ff8800.
      return Hex((value & 0xf00) * 0x1100 | (value & 0xf0) * 0x110 | (value & 0xf) * 0x11);
    case 6:
      return Hex(value);
    case 8:
      return Hex(value >> 8, (value & 255) / 255.0f);
    default:
      return std::nullopt;
  }
}

Transform Transform::Of(Vec2 position, float degrees, Vec2 scale) {
  const Vec2 x = degrees == 0 ? Vec2{1, 0} : Vec2::FromAngle(degrees);
  return {x * scale.x, Vec2{-x.y, x.x} * scale.y, position};
}

Rect Transform::Bounds(const Rect& rect) const {
  const Vec2 size = rect.Size();
  // Absolute values add up the reach of both axes: a 4x2 box turned by 90 degrees gives 2x4.
  return Rect::Around(Point(rect.Center()), {std::abs(xAxis.x * size.x) + std::abs(yAxis.x * size.y),
                                             std::abs(xAxis.y * size.x) + std::abs(yAxis.y * size.y)});
}

Transform Transform::Inverse() const {
  const float determinant = xAxis.x * yAxis.y - xAxis.y * yAxis.x;
  if (std::abs(determinant) < 1e-12f) return {{}, {}, {}};
  Transform inverse{Vec2{yAxis.y, -xAxis.y} / determinant, Vec2{-yAxis.x, xAxis.x} / determinant, {}};
  // Chosen so that the old origin maps to zero.
  inverse.origin = -inverse.Vector(origin);
  return inverse;
}

}  // namespace engine
