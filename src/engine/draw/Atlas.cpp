#include "engine/draw/Atlas.h"

#include <SDL.h>

namespace engine {
namespace {

constexpr size_t kMaxPages = 3;
constexpr int kWhiteSide = 4;
/// A row of the page takes pixels up to this much shorter than itself, beyond a few texels.
constexpr float kRowSlack = 1.25f;

struct Row {
  int y = 0, height = 0, x = 0;
};

struct Page {
  std::shared_ptr<SDL_Texture> texture;
  std::vector<Row> rows;
  int top = 0;
};

struct Pages {
  std::vector<Page> pages;
  int generation = 0;
};

Pages& ThePages() {
  static auto& pages = *new Pages;
  return pages;
}

std::optional<SDL_Point> Reserve(Page& page, int width, int height) {
  for (Row& row : page.rows) {
    if (row.height >= height && row.height <= height * kRowSlack + 4 && row.x + width <= Atlas::kPageSide) {
      return SDL_Point{std::exchange(row.x, row.x + width), row.y};
    }
  }
  if (page.top + height <= Atlas::kPageSide) {
    page.rows.push_back({page.top, height, width});
    return SDL_Point{0, std::exchange(page.top, page.top + height)};
  }
  // Once the page has no room for another row, what is left at the ends of the rows is used, the lowest row first.
  Row* lowest = nullptr;
  for (Row& row : page.rows) {
    if (row.height >= height && row.x + width <= Atlas::kPageSide && (!lowest || row.height < lowest->height)) {
      lowest = &row;
    }
  }
  if (!lowest) return std::nullopt;
  return SDL_Point{std::exchange(lowest->x, lowest->x + width), lowest->y};
}

Page& NewPage(SDL_Renderer* renderer) {
  Page& page = ThePages().pages.emplace_back();
  page.texture = CreateTexture(renderer, Atlas::kPageSide, Atlas::kPageSide);
  const std::vector<uint32_t> white(kWhiteSide * kWhiteSide, 0xffffffffu);
  const SDL_Point at = *Reserve(page, kWhiteSide, kWhiteSide);
  const SDL_Rect area{at.x, at.y, kWhiteSide, kWhiteSide};
  SDL_UpdateTexture(page.texture.get(), &area, white.data(), kWhiteSide * 4);
  return page;
}

/// The pixels with their outer rows and columns repeated `border` times.
std::vector<uint8_t> Bordered(const Pixels& pixels, int border) {
  const int width = pixels.width + 2 * border, height = pixels.height + 2 * border;
  std::vector<uint8_t> out(size_t{4} * width * height);
  for (int y = 0; y < height; ++y) {
    const int fromY = std::clamp(y - border, 0, pixels.height - 1);
    for (int x = 0; x < width; ++x) {
      const int fromX = std::clamp(x - border, 0, pixels.width - 1);
      std::memcpy(&out[(size_t{4} * (size_t(y) * width + x))],
                  &pixels.rgba[size_t{4} * (size_t(fromY) * pixels.width + fromX)], 4);
    }
  }
  return out;
}

}  // namespace

Atlas::Place Atlas::Put(SDL_Renderer* renderer, const Pixels& pixels, int border) {
  if (pixels.width < 1 || pixels.height < 1 || std::max(pixels.width, pixels.height) > kLargestSide) return {};
  const int width = pixels.width + 2 * border, height = pixels.height + 2 * border;
  auto& pages = ThePages().pages;
  Page* page = nullptr;
  std::optional<SDL_Point> at;
  for (auto it = pages.begin(); it != pages.end() && !at; ++it) {
    if ((at = Reserve(*it, width, height))) page = &*it;
  }
  if (!at) {
    page = &NewPage(renderer);
    at = Reserve(*page, width, height);
  }
  const SDL_Rect area{at->x, at->y, width, height};
  if (border == 0) {
    SDL_UpdateTexture(page->texture.get(), &area, pixels.rgba.data(), width * 4);
  } else {
    SDL_UpdateTexture(page->texture.get(), &area, Bordered(pixels, border).data(), width * 4);
  }
  const auto fraction = [](int x, int y) {
    return Vec2{static_cast<float>(x), static_cast<float>(y)} / static_cast<float>(kPageSide);
  };
  return {page->texture.get(),
          {fraction(at->x + border, at->y + border),
           fraction(at->x + border + pixels.width, at->y + border + pixels.height)}};
}

SDL_Texture* Atlas::AnyPage(SDL_Renderer* renderer) {
  auto& pages = ThePages().pages;
  return (pages.empty() ? NewPage(renderer) : pages.front()).texture.get();
}

bool Atlas::IsPage(const SDL_Texture* texture) {
  return texture &&
         std::ranges::any_of(ThePages().pages, [&](const Page& page) { return page.texture.get() == texture; });
}

int Atlas::Generation() { return ThePages().generation; }

void Atlas::Trim() {
  Pages& pages = ThePages();
  if (pages.pages.size() <= kMaxPages) return;
  pages.pages.clear();
  ++pages.generation;
}

size_t Atlas::PageCount() { return ThePages().pages.size(); }

}  // namespace engine
