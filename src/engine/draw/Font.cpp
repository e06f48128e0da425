#include "engine/draw/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <unordered_map>

#include "engine/Assets.h"

namespace engine {
namespace {

constexpr int kMeasureSize = 512;
constexpr int kPageSide = 1024;
constexpr size_t kMaxPages = 4;
constexpr int kPadding = 2;
/// Glyphs are drawn at sizes this far apart, so that growing text does not fill the pages.
constexpr float kSizeStep = 1.15f;
constexpr float kMinPixels = 10, kMaxPixels = 220;

struct Atlas {
  std::vector<std::shared_ptr<SDL_Texture>> pages;
  int x = 0, y = 0, rowHeight = 0;
  std::unordered_map<uint64_t, Font::Glyph> glyphs;
};

Atlas& TheAtlas() {
  static auto& atlas = *new Atlas;
  return atlas;
}

/// The face for measuring, or the one for drawing, whose size keeps changing.
TTF_Font* Face(FontWeight weight, bool measuring) {
  static std::optional<TTF_Font*> faces[2][2];
  auto& face = faces[static_cast<int>(weight)][measuring];
  if (!face) {
    const char* address = weight == FontWeight::Black ? "Fonts/Lato-Black" : "Fonts/Lato-Bold";
    const auto file = Assets::Find(address, ".ttf");
    face = file && TTF_Init() == 0 ? TTF_OpenFont(file->c_str(), kMeasureSize) : nullptr;
    if (*face) TTF_SetFontHinting(*face, TTF_HINTING_NONE);
    if (!*face) Log::Error("cannot open the font {}", address);
  }
  return *face;
}

SDL_Point Reserve(SDL_Renderer* renderer, int width, int height) {
  Atlas& atlas = TheAtlas();
  if (atlas.x + width > kPageSide) {
    atlas.x = 0;
    atlas.y += std::exchange(atlas.rowHeight, 0);
  }
  if (atlas.pages.empty() || atlas.y + height > kPageSide) {
    atlas.pages.push_back(CreateTexture(renderer, kPageSide, kPageSide));
    const std::vector<uint32_t> clear(size_t{kPageSide} * kPageSide);
    SDL_UpdateTexture(atlas.pages.back().get(), nullptr, clear.data(), kPageSide * 4);
    atlas.x = atlas.y = atlas.rowHeight = 0;
  }
  atlas.rowHeight = std::max(atlas.rowHeight, height);
  return {std::exchange(atlas.x, atlas.x + width), atlas.y};
}

Font::Glyph Render(SDL_Renderer* renderer, TTF_Font* face, char32_t character, int size) {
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
    for (int x = 0; x < surface->w; ++x) pixels[(y + kPadding) * width + x + kPadding] = (row[x] >> 24) * 0x01010101u;
  }
  const SDL_Point at = Reserve(renderer, width, height);
  const SDL_Rect area{at.x, at.y, width, height};
  SDL_Texture* page = TheAtlas().pages.back().get();
  SDL_UpdateTexture(page, &area, pixels.data(), width * 4);

  const auto vec = [](int x, int y) { return Vec2{static_cast<float>(x), static_cast<float>(y)}; };
  // The surface starts at the pen and the ascent, unless the glyph reaches beyond them.
  const int left = std::min(minX, 0) - kPadding, top = std::max(TTF_FontAscent(face), maxY) + kPadding;
  const auto em = static_cast<float>(size);
  return {page,
          {vec(at.x, at.y + height) / kPageSide, vec(at.x + width, at.y) / kPageSide},
          {vec(left, top - height) / em, vec(left + width, top) / em}};
}

}  // namespace

float Font::Advance(FontWeight weight, char32_t character, char32_t next) {
  static auto& known = *new std::unordered_map<uint64_t, float>;
  const auto [entry, isNew] = known.try_emplace(uint64_t{character} << 32 | next << 1 | static_cast<int>(weight), 0.0f);
  if (TTF_Font* face = isNew ? Face(weight, true) : nullptr) {
    int advance = 0;
    TTF_GlyphMetrics32(face, character, nullptr, nullptr, nullptr, nullptr, &advance);
    if (next) advance += TTF_GetFontKerningSizeGlyphs32(face, character, next);
    entry->second = static_cast<float>(advance) / kMeasureSize;
  }
  return entry->second;
}

const Font::Glyph& Font::Rasterize(SDL_Renderer* renderer, FontWeight weight, char32_t character, float pixels) {
  const float step = std::ceil(std::log(std::clamp(pixels * 1.1f, kMinPixels, kMaxPixels)) / std::log(kSizeStep));
  const int size = static_cast<int>(std::lround(std::pow(kSizeStep, step)));
  const uint64_t key = uint64_t{character} << 32 | size << 1 | static_cast<int>(weight);
  const auto [entry, isNew] = TheAtlas().glyphs.try_emplace(key);
  if (isNew) entry->second = Render(renderer, Face(weight, false), character, size);
  return entry->second;
}

void Font::Trim() {
  if (TheAtlas().pages.size() > kMaxPages) TheAtlas() = {};
}

}  // namespace engine
