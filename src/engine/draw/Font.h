#pragma once

#include "engine/draw/Atlas.h"

namespace engine {

class RenderStore;

enum class FontWeight { Black, Bold };

/// The typeface: its measures, which need no window, and its glyphs, drawn on demand at the size they are shown onto
/// the pages of the atlas.
class Font {
 public:
  /// Distances in ems.
  static constexpr float kLineHeight = 1.2f;
  static constexpr float kCapHeight = 0.72f;

  struct Glyph {
    SDL_Texture* texture = nullptr;
    Rect uv;
    /// Around the pen's place on the baseline, in ems.
    Rect box;
    Atlas::Lease region;
  };

  /// How far the pen moves for `character` when `next` follows it, in ems.
  static float Advance(FontWeight weight, char32_t character, char32_t next);
  /// A glyph that is sharp at `pixels` to the em, drawn onto the store's pages, and again if its place there was taken
  /// back. The store keeps it.
  static const Glyph& Rasterize(RenderStore& store, FontWeight weight, char32_t character, float pixels);
};

}  // namespace engine
