#include "engine/draw/Atlas.h"

#include <SDL.h>

#include <atomic>
#include <span>

#include "engine/draw/Picture.h"
#include "engine/draw/RenderStore.h"
#include "engine/draw/Textures.h"

namespace engine {
namespace {

constexpr int kWhiteSide = 4;
/// A row of the page takes pixels up to this much shorter than itself, beyond a few texels.
constexpr float kRowSlack = 1.25f;
/// An empty row is split for shorter pixels when at least this much of it is left over.
constexpr int kSmallestRow = 8;
/// Space not drawn from for this many frames is taken back first, once the pages are full.
constexpr int kQuietFrames = 120;
/// A page opened past `kPages` is as wide as this side or the least power of two above it that fits what asked for
/// it, and no taller than this side or what asked for it below the white block's row. So a picture for which the full
/// pages have no room costs a MiB or two rather than 12: one of 512 texels a side, 516 with its edge, takes a page of
/// 1024 x 520 (2 MiB), which holds two such side by side, where a square one took 4.
constexpr int kSmallestExtraSide = 512;
/// The bytes of the pages open.
std::atomic<int64_t> pageBytes = 0;

struct Span {
  int x = 0, width = 0;
};

/// A row of the page: its height, and the stretches of it that are free, from the left.
struct Row {
  int y = 0, height = 0;
  std::vector<Span> free;
  int held = 0;
};

std::optional<int> TakeSpan(Row& row, int width) {
  const auto span = std::ranges::find_if(row.free, [&](const Span& free) { return free.width >= width; });
  if (span == row.free.end()) return std::nullopt;
  const int x = span->x;
  span->x += width;
  span->width -= width;
  if (span->width == 0) row.free.erase(span);
  ++row.held;
  return x;
}

void GiveSpan(Row& row, int x, int width) {
  auto next = std::ranges::find_if(row.free, [&](const Span& free) { return free.x > x; });
  next = row.free.insert(next, {x, width});
  if (next + 1 != row.free.end() && next->x + next->width == (next + 1)->x) {
    next->width += (next + 1)->width;
    row.free.erase(next + 1);
  }
  if (next != row.free.begin() && (next - 1)->x + (next - 1)->width == next->x) {
    (next - 1)->width += next->width;
    row.free.erase(next);
  }
  --row.held;
}

}  // namespace

struct Atlas::Sheet {
  std::shared_ptr<SDL_Texture> texture;
  /// In texels: `kPageWidth` x `kPageHeight` for the pages that the atlas fills, a smaller one for one opened past
  /// them.
  int width = kPageWidth, height = kPageHeight;

  ~Sheet() { pageBytes -= int64_t{4} * width * height; }
  /// From the top down; below `top` the page has no rows yet.
  std::vector<Row> rows;
  int top = 0;
  /// What is held on the page, and what was let go of during this frame.
  std::vector<Region*> held;
  std::vector<SDL_Rect> released;
  int64_t texels = 0;

  std::optional<SDL_Point> Take(int width, int height) {
    const auto fits = [&](const Row& row) { return row.height >= height && row.height <= height * kRowSlack + 4; };
    for (Row& row : rows) {
      if (!fits(row)) continue;
      if (const auto x = TakeSpan(row, width)) return SDL_Point{*x, row.y};
    }
    // An empty row from before, made as short as the pixels, leaving the rest of it as another row.
    Row* empty = nullptr;
    for (Row& row : rows) {
      if (row.held == 0 && row.height >= height && (!empty || row.height < empty->height)) empty = &row;
    }
    if (empty) {
      if (empty->height - height >= kSmallestRow) {
        const size_t at = empty - rows.data();
        const Row rest{empty->y + height, empty->height - height, {{0, this->width}}};
        rows[at].height = height;
        rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at) + 1, rest);
        empty = &rows[at];
      }
      return SDL_Point{*TakeSpan(*empty, width), empty->y};
    }
    if (top + height <= this->height && width <= this->width) {
      Row& row = rows.emplace_back(Row{top, height, {{0, this->width}}});
      top += height;
      return SDL_Point{*TakeSpan(row, width), row.y};
    }
    // Once the page has no room for another row, what is left of the taller rows is used, the lowest first.
    Row* lowest = nullptr;
    for (Row& row : rows) {
      const bool room = std::ranges::any_of(row.free, [&](const Span& free) { return free.width >= width; });
      if (row.height >= height && room && (!lowest || row.height < lowest->height)) lowest = &row;
    }
    if (!lowest) return std::nullopt;
    return SDL_Point{*TakeSpan(*lowest, width), lowest->y};
  }

  void Give(const SDL_Rect& area) {
    const auto row = std::ranges::find_if(rows, [&](const Row& row) { return row.y == area.y; });
    if (row == rows.end()) return;
    GiveSpan(*row, area.x, area.w);
    texels -= int64_t{area.w} * area.h;
    if (row->held > 0) return;
    row->free = {{0, width}};
    // Empty rows side by side become one, and those at the bottom give their height back to the page.
    for (size_t i = 0; i + 1 < rows.size();) {
      if (rows[i].held == 0 && rows[i + 1].held == 0) {
        rows[i].height += rows[i + 1].height;
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      } else {
        ++i;
      }
    }
    while (!rows.empty() && rows.back().held == 0) {
      top = rows.back().y;
      rows.pop_back();
    }
  }
};

Atlas::Atlas(RenderStore& store) : store_(store) {}

Atlas::~Atlas() {
  // A lease that outlives the pages holds nothing: its holder no longer draws with this renderer.
  for (const auto& sheet : sheets_) {
    for (Region* region : sheet->held) region->live_ = false;
  }
}

namespace {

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

bool Atlas::Region::Use() {
  if (!live_) return false;
  used_ = atlas_->frame_;
  return true;
}

Atlas::Sheet& Atlas::NewSheet() {
  Sheet& sheet = *sheets_.emplace_back(std::make_unique<Sheet>());
  if (const auto size = std::exchange(nextSize_, std::nullopt)) {
    sheet.width = size->width;
    sheet.height = size->height;
  }
  pageBytes += int64_t{4} * sheet.width * sheet.height;
  // A target, so that pictures of shapes are drawn straight onto it.
  sheet.texture = store_.Target(sheet.width, sheet.height);
  const std::vector<uint32_t> white(kWhiteSide * kWhiteSide, 0xffffffffu);
  const SDL_Point at = *sheet.Take(kWhiteSide, kWhiteSide);
  const SDL_Rect area{at.x, at.y, kWhiteSide, kWhiteSide};
  SDL_UpdateTexture(sheet.texture.get(), &area, white.data(), kWhiteSide * 4);
  counts_.largestPages = std::max(counts_.largestPages, sheets_.size());
  return sheet;
}

void Atlas::TakeBack(int usedBefore, size_t firstSheet) {
  const int64_t before = counts_.takenBack;
  for (auto& sheet : std::span(sheets_).subspan(std::min(firstSheet, sheets_.size()))) {
    std::erase_if(sheet->held, [&](Region* region) {
      if (region->used_ >= usedBefore) return false;
      region->live_ = false;
      const int border = region->border_;
      sheet->Give({region->x - border, region->y - border, region->width + 2 * border, region->height + 2 * border});
      ++counts_.takenBack;
      return true;
    });
  }
  if (counts_.takenBack != before) ++generation_;
}

Atlas::Lease Atlas::Place(int width, int height, int border) {
  if (width < 1 || height < 1 || std::max(width, height) > kLargestSide) return nullptr;
  const int outerWidth = width + 2 * border, outerHeight = height + 2 * border;
  const auto take = [&]() -> std::pair<Sheet*, std::optional<SDL_Point>> {
    for (auto& sheet : sheets_) {
      if (const auto at = sheet->Take(outerWidth, outerHeight)) return {sheet.get(), at};
    }
    return {nullptr, std::nullopt};
  };
  auto [sheet, at] = take();
  if (!at && sheets_.size() >= kPages) {
    // Full: first what has not been drawn for a while, then whatever this frame has not drawn.
    TakeBack(frame_ - kQuietFrames);
    std::tie(sheet, at) = take();
    if (!at) {
      TakeBack(frame_);
      std::tie(sheet, at) = take();
    }
  }
  if (!at) {
    // What this one frame draws needs more; the page is let go of once it holds nothing. Past the pages that the atlas
    // fills, it is as small as what asked for it allows, for it may be held for as long as a pop-up shows a picture
    // that found no room among the scattered places of the first.
    if (sheets_.size() >= kPages) {
      int side = kSmallestExtraSide;
      while (side < std::max(outerWidth, outerHeight) + kWhiteSide && side < kPageHeight) side *= 2;
      nextSize_ = Size{side, std::min(side, std::max(kSmallestExtraSide, outerHeight + kWhiteSide))};
    }
    sheet = &NewSheet();
    at = sheet->Take(outerWidth, outerHeight);
  }
  if (!at) return nullptr;
  sheet->texels += int64_t{outerWidth} * outerHeight;
  auto* region = new Region;
  region->page = sheet->texture.get();
  region->x = at->x + border;
  region->y = at->y + border;
  region->width = width;
  region->height = height;
  const auto fraction = [&](int x, int y) {
    return Vec2{static_cast<float>(x) / static_cast<float>(sheet->width),
                static_cast<float>(y) / static_cast<float>(sheet->height)};
  };
  region->uv = {fraction(region->x, region->y), fraction(region->x + width, region->y + height)};
  region->atlas_ = this;
  region->sheet_ = sheet;
  region->border_ = border;
  region->used_ = frame_;
  sheet->held.push_back(region);
  return Lease(region, [](Region* region) {
    if (region->live_) {
      Sheet& sheet = *region->sheet_;
      std::erase(sheet.held, region);
      const int border = region->border_;
      sheet.released.push_back(
          {region->x - border, region->y - border, region->width + 2 * border, region->height + 2 * border});
    }
    delete region;
  });
}

Atlas::Lease Atlas::Put(const Pixels& pixels, int border) {
  Lease region = Place(pixels.width, pixels.height, border);
  if (!region) return nullptr;
  const SDL_Rect area{region->x - border, region->y - border, pixels.width + 2 * border, pixels.height + 2 * border};
  if (border == 0) {
    SDL_UpdateTexture(region->page, &area, pixels.rgba.data(), area.w * 4);
  } else {
    SDL_UpdateTexture(region->page, &area, Bordered(pixels, border).data(), area.w * 4);
  }
  ++counts_.uploads;
  return region;
}

Atlas::Lease Atlas::Reserve(int width, int height) {
  Lease region = Place(width, height, 1);
  if (region) ++counts_.reserved;
  return region;
}

SDL_Texture* Atlas::AnyPage() { return (sheets_.empty() ? NewSheet() : *sheets_.front()).texture.get(); }

bool Atlas::IsPage(const SDL_Texture* texture) const {
  return texture && std::ranges::any_of(sheets_, [&](const auto& sheet) { return sheet->texture.get() == texture; });
}

void Atlas::Trim() {
  for (auto& sheet : sheets_) {
    for (const SDL_Rect& area : std::exchange(sheet->released, {})) sheet->Give(area);
  }
  // A page past those kept empties as what it holds goes quiet; its holders come back to the others when next drawn.
  if (sheets_.size() > kPages && frame_ % kQuietFrames == 0) TakeBack(frame_ - kQuietFrames, kPages);
  for (auto sheet = sheets_.begin(); sheet != sheets_.end() && sheets_.size() > kPages;) {
    sheet = (*sheet)->held.empty() ? sheets_.erase(sheet) : sheet + 1;
  }
  ++frame_;
}

int64_t AtlasPageBytes() { return pageBytes; }

Atlas::Counts Atlas::Count() const {
  Counts counts = counts_;
  counts.pages = sheets_.size();
  for (const auto& sheet : sheets_) counts.texels += sheet->texels;
  return counts;
}

}  // namespace engine
