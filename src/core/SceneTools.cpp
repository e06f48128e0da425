/*
 * Reads colours from text and converts positions between the frames of two nodes. The two colour
 * readers differ on bad input: `ChangeHexToColor` falls back to black, while `ColorConvert`
 * throws.
 */
#include "core/SceneTools.h"

#include <charconv>
#include <stdexcept>

#include "platform/Text.h"

namespace Tools {
namespace {

constexpr std::pair<std::string_view, uint32_t> kColorNames[] = {
    {"aqua", 0x00FFFF},    {"black", 0x000000},  {"blue", 0x0000FF},   {"brown", 0xA52A2A}, {"cyan", 0x00FFFF},
    {"fuchsia", 0xFF00FF}, {"gray", 0x808080},   {"green", 0x008000},  {"grey", 0x808080},  {"lime", 0x00FF00},
    {"magenta", 0xFF00FF}, {"maroon", 0x800000}, {"navy", 0x000080},   {"olive", 0x808000}, {"orange", 0xFFA500},
    {"purple", 0x800080},  {"red", 0xFF0000},    {"silver", 0xC0C0C0}, {"teal", 0x008080},  {"white", 0xFFFFFF},
    {"yellow", 0xFFFF00},
};

}  // namespace

std::optional<Color> ParseHtmlColor(std::string_view text) {
  // Names are tried first and in any case, so "Red" gives 0xFF0000; other texts go to
  // `Color::Parse`.
  for (const auto& [name, rgb] : kColorNames) {
    if (Text::EqualsIgnoreCase(name, text)) return Color::Hex(rgb);
  }
  return Color::Parse(text);
}

Color ChangeHexToColor(std::string_view colorText, int alpha) {
  // The cast keeps the division from being done in whole numbers: 128 gives about 0.5, not 0. The
  // fallback black takes this alpha too.
  return ParseHtmlColor(colorText).value_or(kBlack).WithAlpha(static_cast<float>(alpha) / 255);
}

Color ColorConvert(std::string_view hex) {
  if (hex.empty()) return kClear;
  uint32_t rgb = 0;
  const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), rgb, 16);
  // `from_chars` stops at the first character that is no hex digit, so the end must be checked as
  // well: "FFG" parses as 0xFF but is refused. More than 32 bits is an error.
  if (error != std::errc{} || end != hex.data() + hex.size()) {
    throw std::invalid_argument(fmt::format("\"{}\" is not a hexadecimal colour", hex));
  }
  return Color::Hex(rgb);
}

Vec2 NodePositionTransformLocalPosition(const Node& origin, const Node& target) {
  return NodePositionTransformLocalPosition(origin, target, origin.LocalPosition());
}

Vec2 NodePositionTransformLocalPosition(const Node& origin, const Node& target, Vec2 originPosition) {
  // A local position is relative to the parent; for a node without one it already is the world
  // position.
  const Vec2 world = origin.Parent() ? origin.Parent()->ToWorld(originPosition) : originPosition;
  return target.Parent() ? target.Parent()->ToLocal(world) : world;
}

}  // namespace Tools
