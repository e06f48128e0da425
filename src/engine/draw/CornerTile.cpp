#include "engine/draw/CornerTile.h"

#include <SDL.h>

#include <unordered_map>

#include "engine/draw/RenderStore.h"

namespace engine {
namespace {

/// Texels a pixel, along either axis. The page's filter draws straight lines between texels, which rounds the bends
/// of a one-pixel ramp by up to a sixteenth of full opacity at four.
constexpr int kTexelsPerPixel = 4;

std::string KeyOf(const CornerShape& shape) {
  std::string key;
  const auto add = [&key](int32_t value) { key.append(reinterpret_cast<const char*>(&value), sizeof value); };
  add(shape.steps);
  for (float radius : shape.radii) add(static_cast<int32_t>(std::lround(radius * 256)));
  for (float alpha : shape.alphas) add(static_cast<int32_t>(std::lround(alpha * 1024)));
  return key;
}

}  // namespace

float CornerTile::AlphaAt(const CornerShape& shape, Vec2 point) {
  const auto& radii = shape.radii;
  const auto& alphas = shape.alphas;
  if (radii.empty() || radii.size() != alphas.size()) return 0;
  // Each segment of the strip is a trapezoid; across it the opacity follows the distance from the centre measured
  // square to its chords, scaled so that it is the rings' radius at the spokes.
  const float step = 90.0f / static_cast<float>(shape.steps);
  const int segment = std::clamp(static_cast<int>(std::clamp(point.Angle(), 0.0f, 90.0f) / step), 0, shape.steps - 1);
  const Vec2 middle = Vec2::FromAngle(step * (static_cast<float>(segment) + 0.5f));
  const float along = Dot(point, middle) / std::cos(step / 2 * kDegToRad);
  if (along <= radii.front()) return alphas.front();
  for (size_t ring = 1; ring < radii.size(); ++ring) {
    if (along > radii[ring]) continue;
    const float span = radii[ring] - radii[ring - 1];
    return span > 0 ? Lerp(alphas[ring - 1], alphas[ring], (along - radii[ring - 1]) / span) : alphas[ring];
  }
  return alphas.back();
}

const CornerTile* CornerTile::Of(RenderStore& store, const CornerShape& shape) {
  if (shape.radii.empty() || shape.steps < 1) return nullptr;
  const auto [entry, isNew] = store.tiles_.try_emplace(KeyOf(shape));
  CornerTile& tile = entry->second;
  if (!isNew && (!tile.region || tile.region->Use())) return tile.page ? &tile : nullptr;

  // The first texel lies on the axes, so that the sides drawn from it are exact; the last beyond the last ring, so
  // that the filter fades to nothing within the tile.
  const int side = static_cast<int>(std::ceil(shape.radii.back() * kTexelsPerPixel)) + 2;
  constexpr int kBorder = 1;
  if (side < 1 || shape.radii.back() > kLargestRadius) return nullptr;
  Pixels pixels{side, side, std::vector<uint8_t>(size_t{4} * side * side)};
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const Vec2 at = Vec2{static_cast<float>(x), static_cast<float>(y)} / kTexelsPerPixel;
      const auto alpha = static_cast<uint8_t>(std::lround(Clamp01(AlphaAt(shape, at)) * 255));
      // White, premultiplied.
      std::memset(&pixels.rgba[size_t{4} * (size_t(y) * side + x)], alpha, 4);
    }
  }
  Atlas::Lease place = store.Pages().Put(pixels, kBorder);
  if (!place) return tile = {}, nullptr;
  // From the middle of the first texel to that of the last.
  const Vec2 half = (place->uv.max - place->uv.min) / (2.0f * static_cast<float>(side));
  tile = {place->page,
          {place->uv.min + half, place->uv.max - half},
          static_cast<float>(side - 1) / kTexelsPerPixel,
          std::move(place)};
  return &tile;
}

}  // namespace engine
