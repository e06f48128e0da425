#pragma once

#include "engine/draw/Picture.h"

namespace engine {

/// The smoothed edge of a rounded corner, as rings around the corner's centre that the edge's opacity runs through.
/// Between two rings the opacity runs across the triangles of a strip of `steps` quads, as a strip of geometry would
/// show it; inside the first ring it is the first ring's, beyond the last it is the last ring's.
struct CornerShape {
  /// Segments of the quarter circle.
  int steps = 1;
  /// In pixels, growing.
  std::vector<float> radii;
  std::vector<float> alphas;
};

/// A quarter of a rounded shape drawn once onto a texture page, so that a corner takes one quad and a side one more,
/// where the shape itself would take a strip of many small triangles.
struct CornerTile {
  /// In pixels; larger corners are few, and each would fill much of a page.
  static constexpr float kLargestRadius = 40;

  SDL_Texture* page = nullptr;
  /// Where it lies on the page; `min` is at the corner's centre, `max` at the far corner.
  Rect uv;
  /// How far the tile reaches from the centre along either axis, in pixels, a little beyond the last ring.
  float extent = 0;
  Atlas::Lease region;

  /// The tile of a shape on the store's pages, drawn when it is first asked for and again if its place was taken back.
  /// Null when it would be too large for a page. The store keeps it.
  static const CornerTile* Of(RenderStore& store, const CornerShape& shape);
  /// The opacity that the tile holds at a point of the quarter, in pixels from the centre.
  static float AlphaAt(const CornerShape& shape, Vec2 point);
};

}  // namespace engine
