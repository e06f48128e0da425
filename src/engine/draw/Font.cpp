/*
 * Measures characters in ems and draws their glyphs onto atlas pages. Advance and Reach read a
 * face kept at one large size for the whole process, so their results do not depend on the size
 * shown. Rasterize rounds the size asked for up to a step, looks the glyph up in the store, and
 * calls Render when it is new or has lost its place on the page.
 */
#include "engine/draw/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <unordered_map>

#include "engine/Assets.h"
#include "engine/draw/RenderStore.h"

namespace engine {
namespace {

constexpr int kMeasureSize = 512;
/// Clear texels around a glyph, so that it fades out within its own box.
constexpr int kPadding = 2;
/// Glyphs are drawn at sizes this far apart, so that growing text does not fill the pages.
constexpr float kSizeStep = 1.15f;
// Applied before rounding up to a step, so the sizes really drawn run from 11 to 233.
constexpr float kMinPixels = 10, kMaxPixels = 220;

TTF_Font* OpenFace(FontWeight weight) {
  const char* address = weight == FontWeight::Black ? "Fonts/Lato-Black" : "Fonts/Lato-Bold";
  const auto file = Assets::Find(address, ".ttf");
  TTF_Font* face = file && TTF_Init() == 0 ? TTF_OpenFont(file->c_str(), kMeasureSize) : nullptr;
  // Unhinted advances scale evenly, so ems measured at kMeasureSize also fit glyphs drawn much
  // smaller.
  if (face) TTF_SetFontHinting(face, TTF_HINTING_NONE);
  if (!face) Log::Error("cannot open the font {}", address);
  return face;
}

/// The face for measuring, which needs no window: one for the whole process, whatever draws.
TTF_Font* MeasuringFace(FontWeight weight) {
  // In the order of FontWeight, whose value is the index. A face that failed to open stays null
  // and is not tried again.
  static TTF_Font* const faces[2] = {OpenFace(FontWeight::Black), OpenFace(FontWeight::Bold)};
  return faces[static_cast<int>(weight)];
}

Font::Glyph Render(Atlas& atlas, TTF_Font* face, char32_t character, int size) {
  int minX = 0, maxY = 0;
  if (!face || TTF_SetFontSize(face, size) != 0) return {};
  TTF_GlyphMetrics32(face, character, &minX, nullptr, nullptr, &maxY, nullptr);
  const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
      TTF_RenderGlyph32_Blended(face, character, {255, 255, 255, 255}), SDL_FreeSurface);
  if (!surface) return {};

  const int width = surface->w + 2 * kPadding, height = surface->h + 2 * kPadding;
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  for (int y = 0; y < surface->h; ++y) {
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
    // Copies the alpha into all four bytes, as 0x80 into 0x80808080: white premultiplied by its
    // coverage.
    for (int x = 0; x < surface->w; ++x) pixels[(y + kPadding) * width + x + kPadding] = (row[x] >> 24) * 0x01010101u;
  }
  Pixels bytes{width, height, std::vector<uint8_t>(size_t{4} * width * height)};
  std::memcpy(bytes.rgba.data(), pixels.data(), bytes.rgba.size());
  Atlas::Lease place = atlas.Put(bytes, 1);
  if (!place) return {};

  const auto vec = [](int x, int y) { return Vec2{static_cast<float>(x), static_cast<float>(y)}; };
  // The surface starts at the pen and the ascent, unless the glyph reaches beyond them.
  const int left = std::min(minX, 0) - kPadding, top = std::max(TTF_FontAscent(face), maxY) + kPadding;
  const auto em = static_cast<float>(size);
  // The box has y upwards and the page downwards, so the uv's y is swapped. At size 100, with an
  // ascent of 98, minX 3 and a surface of 50 by 120, the box runs from (-0.02, -0.24) to (0.52,
  // 1). The lease is moved last, after its page and uv are read.
  return {place->page,
          {{place->uv.min.x, place->uv.max.y}, {place->uv.max.x, place->uv.min.y}},
          {vec(left, top - height) / em, vec(left + width, top) / em},
          std::move(place)};
}

}  // namespace

float Font::Advance(FontWeight weight, char32_t character, char32_t next) {
  static auto& known = *new std::unordered_map<uint64_t, float>;
  // Kerning depends on the pair, so both characters are in the key. When no face opens, the 0
  // stays cached.
  const auto [entry, isNew] = known.try_emplace(uint64_t{character} << 32 | next << 1 | static_cast<int>(weight), 0.0f);
  if (TTF_Font* face = isNew ? MeasuringFace(weight) : nullptr) {
    int advance = 0;
    TTF_GlyphMetrics32(face, character, nullptr, nullptr, nullptr, nullptr, &advance);
    if (next) advance += TTF_GetFontKerningSizeGlyphs32(face, character, next);
    entry->second = static_cast<float>(advance) / kMeasureSize;
  }
  return entry->second;
}

std::pair<float, float> Font::Reach(FontWeight weight, char32_t character) {
  int minY = 0, maxY = 0;
  TTF_Font* face = MeasuringFace(weight);
  if (!face || TTF_GlyphMetrics32(face, character, nullptr, nullptr, &minY, &maxY, nullptr) != 0) return {0, 0};
  return {static_cast<float>(minY) / kMeasureSize, static_cast<float>(maxY) / kMeasureSize};
}

const Font::Glyph& Font::Rasterize(RenderStore& store, FontWeight weight, char32_t character, float pixels) {
  if (store.glyphSize_.first != pixels) {
    // For 20 pixels, 22 lies between steps 22 and 23, and 1.15 to the 23rd rounds to 25. Text
    // grown to 22 pixels still gets 25 and reuses the same glyphs.
    const float step = std::ceil(std::log(std::clamp(pixels * 1.1f, kMinPixels, kMaxPixels)) / std::log(kSizeStep));
    store.glyphSize_ = {pixels, static_cast<int>(std::lround(std::pow(kSizeStep, step)))};
  }
  const int size = store.glyphSize_.second;
  const uint64_t key = uint64_t{character} << 32 | size << 1 | static_cast<int>(weight);
  const auto [entry, isNew] = store.glyphs_.try_emplace(key);
  Glyph& glyph = entry->second;
  // One that could not be drawn stays empty.
  if (isNew || (glyph.region && !glyph.region->Use())) {
    // The store's own face: its size changes with each glyph drawn.
    const int face = static_cast<int>(weight);
    // Marks the attempt, not the success, so a font that fails to open is tried and logged once
    // per store and weight.
    if (!std::exchange(store.facesOpened_[face], true)) store.faces_[face] = OpenFace(weight);
    glyph = Render(store.Pages(), store.faces_[face], character, size);
  }
  return glyph;
}

}  // namespace engine
