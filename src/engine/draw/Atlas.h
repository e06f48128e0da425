#pragma once

#include "engine/draw/Picture.h"

namespace engine {

/// Pages of texture that hold the glyphs and the small pictures side by side, each with a white block for plain shapes,
/// so that the painter draws a frame from few textures and joins its draws into few batches.
class Atlas {
 public:
  static constexpr int kPageSide = 2048;
  /// A picture larger than this on either side keeps a texture of its own.
  static constexpr int kLargestSide = 512;

  struct Place {
    SDL_Texture* page = nullptr;
    /// The pixels' corners as fractions of the page, `min` at the upper left.
    Rect uv;
  };

  /// Copies the pixels onto a page, with their edges repeated `border` texels around them so that nothing from a
  /// neighbour bleeds in when they are scaled. Too large ones get no page.
  static Place Put(SDL_Renderer* renderer, const Pixels& pixels, int border);
  /// A page to draw plain shapes from when no page is in use yet.
  static SDL_Texture* AnyPage(SDL_Renderer* renderer);
  static bool IsPage(const SDL_Texture* texture);
  /// Where every page is white, as a fraction of it.
  static constexpr Vec2 kWhite{2.0f / kPageSide, 2.0f / kPageSide};
  /// Grows each time the pages are forgotten, so that what was put before knows it must be put again.
  static int Generation();
  /// Forgets every page once there are too many. Call it between frames.
  static void Trim();
  static size_t PageCount();
};

}  // namespace engine
