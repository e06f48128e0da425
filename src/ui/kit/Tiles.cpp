/*
 * Describes the crossword's tiles, the wheel and their letters as style values. Most surfaces are
 * white or grey, so that a tint on the node can colour them while their shading survives.
 */
#include "ui/kit/Tiles.h"

namespace kit {
namespace {

constexpr float kTileRadius = 17;
constexpr Fill kSheen{kWhite, kWhite.Shaded(-0.12f)};
// Darker than either end of `kSheen`, so the lip still stands out once both are tinted alike.
constexpr Color kLipShade = kWhite.Shaded(-0.38f);

}  // namespace

ShapeStyle Tile() {
  return {.fill = kSheen,
          .radius = kTileRadius,
          .lip = 6,
          .lipColor = kLipShade,
          .shadowColor = kNight.WithAlpha(0.25f),
          .shadowBlur = 7,
          .shadowOffset = {0, -2}};
}

// Shares the tile's radius, so that the corners agree when a solved tile takes the frame's place.
ShapeStyle TileFrame() {
  return {.fill = kWhite.WithAlpha(0.1f), .radius = kTileRadius, .borderWidth = 6, .borderColor = kWhite};
}

ShapeStyle Bead() { return {.fill = kSheen, .radius = ShapeStyle::kRound}; }

ShapeStyle WheelDisc(bool light) {
  return {.fill = light ? Fill{kWhite.WithAlpha(0.985f), Color::Hex(0xededf6, 0.97f)} : Fill{kNight.WithAlpha(0.6f)},
          .radius = ShapeStyle::kRound,
          .borderWidth = 4,
          .borderColor = kWhite.WithAlpha(light ? 1 : 0.5f),
          .shadowColor = kNight.WithAlpha(0.3f),
          .shadowBlur = 28,
          .shadowOffset = {0, -6}};
}

TextStyle TileLetter(float size, bool shadow) { return shadow ? Light(size) : TextStyle{.size = size}; }

// `color` goes into the outline, slightly darkened; the letter itself keeps the white of `Light`.
TextStyle FlyingLetter(float size, Color color) {
  TextStyle style = Light(size);
  style.outlineWidth = 0.08f;
  style.outlineColor = color.Shaded(-0.1f);
  return style;
}

}  // namespace kit
