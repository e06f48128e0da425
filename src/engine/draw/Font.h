#pragma once

#include <utility>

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
  /// Where the marks over capitals end, as the ring of "Å" or the accent of "Ő".
  static constexpr float kMarkHeight = 0.96f;

  struct Glyph {
    SDL_Texture* texture = nullptr;
    Rect uv;
    /// Around the pen's place on the baseline, in ems.
    Rect box;
    Atlas::Lease region;
  };

  /// How far the pen moves for `character` when `next` follows it, in ems.
  static float Advance(FontWeight weight, char32_t character, char32_t next);
  /// How far `character` reaches below the baseline (negative) and above it, in ems: the marks on capitals reach
  /// past `kCapHeight`, and past `kMarkHeight` none of the typeface's letters does.
  static std::pair<float, float> Reach(FontWeight weight, char32_t character);
  /// A glyph that is sharp at `pixels` to the em, drawn onto the store's pages, and again if its place there was taken
  /// back. The store keeps it.
  static const Glyph& Rasterize(RenderStore& store, FontWeight weight, char32_t character, float pixels);
};

}  // namespace engine
