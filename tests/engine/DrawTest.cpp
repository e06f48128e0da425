#include <SDL.h>
#include <gmock/gmock.h>

#include <map>
#include <set>

#include "core/Prelude.h"
#include "engine/Engine.h"
#include "engine/draw/Atlas.h"
#include "engine/draw/CornerTile.h"
#include "engine/draw/Frame.h"
#include "engine/draw/Painter.h"
#include "engine/draw/RenderStore.h"
#include "engine/draw/Textures.h"
#include "engine/scene/Restless.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Shape.h"
#include "support/HiddenWindow.h"

namespace {

constexpr int kWidth = Atlas::kPageWidth, kHeight = Atlas::kPageHeight;
/// The largest pictures that fill a page: rows of them below the white block's row of four texels.
constexpr size_t kLargestOnAPage =
    size_t{(Atlas::kPageHeight - 4) / Atlas::kLargestSide} * (Atlas::kPageWidth / Atlas::kLargestSide);

/// A renderer that draws into memory, so that a page can be copied out and read.
class Canvas {
 public:
  Canvas()
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32)),
        renderer_(SDL_CreateSoftwareRenderer(surface_)),
        store_(std::in_place, renderer_) {
    Screen::Resize({540, 960});
  }
  ~Canvas() {
    store_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }

  SDL_Renderer* Renderer() const { return renderer_; }
  /// The pages of a store of its own, as a painter's.
  Atlas& Pages() { return store_->Pages(); }
  void Show(SDL_Texture* page) {
    SDL_SetTextureBlendMode(page, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, page, nullptr, nullptr);
  }
  uint32_t At(int x, int y) const {
    return *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch +
                                              x * 4);
  }

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  std::optional<RenderStore> store_;
};

/// The most that a channel of two pictures of the window differs by.
int LargestDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b);

/// A hidden window drawn by the renderer that the game uses, which blends as a player sees it.
class Screenful {
 public:
  static constexpr int kWidth = 540, kHeight = 960;

  Screenful() : window_(kWidth, kHeight) {}

  SDL_Renderer* Renderer() const { return window_.Renderer(); }
  void Clear(uint32_t rgb) {
    SDL_SetRenderDrawBlendMode(Renderer(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(Renderer(), rgb >> 16 & 0xff, rgb >> 8 & 0xff, rgb & 0xff, 255);
    SDL_RenderClear(Renderer());
  }
  std::vector<uint32_t> Pixels() const {
    std::vector<uint32_t> pixels(size_t{kWidth} * kHeight);
    SDL_RenderReadPixels(Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), kWidth * 4);
    return pixels;
  }
  /// Draws a frame with `draw` and sends it, even one that is the same as the last when `always`; gives what it sent
  /// and the window's pixels, read before they are presented, as a window that keeps its pixels shows them.
  std::pair<Painter::Counts, std::vector<uint32_t>> Send(Painter& painter, bool always, const Action& draw) const {
    draw();
    const bool sent = painter.Present(kBlack, always);
    painter.EndFrame();
    auto pixels = Pixels();
    if (sent) SDL_RenderPresent(Renderer());
    return {painter.TakeCounts(), std::move(pixels)};
  }

  /// Draws the frame `at`, with its stills and parts that change when `layered`, or plainly.
  using Drawing = std::function<void(Painter& painter, bool layered, int at)>;
  /// Looks at a frame that a painter with layers drew and sent, by what it sent.
  using Check = std::function<void(Painter& painter, int at, const Painter::Counts& counts)>;
  /// Draws the frames of `draw` from the first on with layers, into a window that keeps its pixels or one that does
  /// not, and from `warm` on, when every picture that stands for good is made, expects each of `frames` more to show
  /// what a whole redraw of it does within 2 levels, and has `check` look at it. Gives the pictures made before.
  int Replay(bool windowKept, int warm, int frames, const Drawing& draw, const Check& check = {},
             std::string_view what = "", bool naming = false) const {
    Painter drawer(Renderer()), painter(Renderer());
    const auto frame = [&](Painter& with, bool layered, int at, bool always) {
      return Send(with, always, [&] { draw(with, layered, at); });
    };
    std::vector<std::vector<uint32_t>> whole;
    for (int at = warm; at < warm + frames; ++at) whole.push_back(frame(drawer, false, at, true).second);
    painter.SetWindowKept(windowKept);
    painter.SetNaming(naming);
    int made = 0;
    for (int at = 0; at < warm; ++at) made += frame(painter, true, at, false).first.pictures;
    if (naming) painter.TakeSent();
    for (int at = warm; at < warm + frames; ++at) {
      const auto [counts, pixels] = frame(painter, true, at, false);
      EXPECT_LE(LargestDifference(whole[at - warm], pixels), 2) << what << " " << windowKept << " " << at;
      if (check) check(painter, at, counts);
    }
    return made;
  }

 private:
  HiddenWindow window_;
};

/// Every pixel of its own colour, so that a misplaced one shows.
Pixels Numbered(int width, int height, uint8_t blue) {
  Pixels pixels{width, height};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      pixels.rgba.insert(pixels.rgba.end(),
                         {static_cast<uint8_t>(10 + 40 * x), static_cast<uint8_t>(20 + 60 * y), blue, 255});
    }
  }
  return pixels;
}

uint32_t PixelOf(const Pixels& pixels, int x, int y) {
  uint32_t value = 0;
  std::memcpy(&value, &pixels.rgba[size_t{4} * (y * pixels.width + x)], 4);
  return value;
}

SDL_Rect Texels(const Rect& uv) {
  const auto texel = [](float fraction, int side) { return static_cast<int>(std::lround(fraction * side)); };
  const int x = texel(uv.min.x, kWidth), y = texel(uv.min.y, kHeight);
  return {x, y, texel(uv.max.x, kWidth) - x, texel(uv.max.y, kHeight) - y};
}

/// A frame of the tests of stills, drawn plainly or with its layers as stills, to be held against each other.
struct StillsFrame {
  Painter& painter;
  bool stills;

  /// Draws `content` as the still of `owner`, or plainly.
  void Layer(const void* owner, const Action& content) const { stills ? painter.Still(owner, 0, content) : content(); }
  /// Begins the frame with the backdrop, the layer of `ground`, over the whole window.
  void Begin(const void* ground, const Picture& backdrop) const {
    painter.BeginFrame();
    painter.SetStyle({.tint = kWhite, .clip = {{-1000, -1000}, {1000, 1000}}});
    Layer(ground, [&] { painter.Image(backdrop, Rect::Around({}, {800, 1400})); });
  }
  /// Sends the frame, even one that is the same as the last, and gives what it sent.
  Painter::Counts Send() const {
    painter.Present(kBlack, /*always=*/true);
    painter.EndFrame();
    return painter.TakeCounts();
  }
};

TEST(Atlas, PicturesShareAPageEachInsideItsRepeatedEdge) {
  Canvas canvas;
  const Pixels first = Numbered(3, 2, 100), second = Numbered(4, 3, 200);
  const auto a = canvas.Pages().Put(first, 2), b = canvas.Pages().Put(second, 2);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->page, b->page);
  canvas.Show(a->page);

  const auto check = [&](const Pixels& pixels, const SDL_Rect& at) {
    ASSERT_EQ(at.w, pixels.width);
    ASSERT_EQ(at.h, pixels.height);
    for (int y = -2; y < at.h + 2; ++y) {
      for (int x = -2; x < at.w + 2; ++x) {
        ASSERT_EQ(canvas.At(at.x + x, at.y + y),
                  PixelOf(pixels, std::clamp(x, 0, at.w - 1), std::clamp(y, 0, at.h - 1)))
            << "at " << x << ", " << y;
      }
    }
  };
  const SDL_Rect atA = Texels(a->uv), atB = Texels(b->uv);
  check(first, atA);
  check(second, atB);
  const SDL_Rect grownA{atA.x - 2, atA.y - 2, atA.w + 4, atA.h + 4}, grownB{atB.x - 2, atB.y - 2, atB.w + 4, atB.h + 4};
  EXPECT_FALSE(SDL_HasIntersection(&grownA, &grownB));
  EXPECT_EQ(canvas.At(static_cast<int>(Atlas::kWhite.x * kWidth), static_cast<int>(Atlas::kWhite.y * kHeight)),
            0xffffffffu);

  EXPECT_FALSE(canvas.Pages().Put(Numbered(Atlas::kLargestSide + 1, 1, 0), 0));
}

TEST(Atlas, GivesBackBetweenFramesTheSpaceOfWhatIsLetGo) {
  Canvas canvas;
  const Pixels large = Numbered(Atlas::kLargestSide, Atlas::kLargestSide, 0);
  // Rows of them fill a page beside the white block's.
  std::vector<Atlas::Lease> held;
  while (canvas.Pages().PageCount() <= Atlas::kPages) held.push_back(canvas.Pages().Put(large, 0));
  // What one frame draws gets a page more than the atlas keeps, until it is let go of.
  const Rect last = held.back()->uv;
  ASSERT_EQ(held.size(), kLargestOnAPage * Atlas::kPages + 1);
  canvas.Pages().Trim();
  EXPECT_EQ(canvas.Pages().PageCount(), Atlas::kPages + 1);
  held.pop_back();
  // Not before the frame ends, for what was drawn from it may still be on its way to the screen.
  EXPECT_NE(canvas.Pages().Put(large, 0)->uv, last);
  canvas.Pages().Trim();
  EXPECT_EQ(canvas.Pages().PageCount(), Atlas::kPages);

  // Space let go of is used again, whatever lay there, and the rows it was cut into join again: a quarter of the pages
  // stays held, and the rest is filled again and again.
  const size_t kept = kLargestOnAPage / 4 * Atlas::kPages, more = kLargestOnAPage * 3 / 4 * Atlas::kPages;
  held.resize(kept);
  canvas.Pages().Trim();
  const Atlas::Counts before = canvas.Pages().Count();
  for (int side : {64, 100, 300, 512, 40, 7}) {
    for (size_t put = 0; put < more; ++put) held.push_back(canvas.Pages().Put(Numbered(side, side, 0), 0));
    held.resize(kept);
    canvas.Pages().Trim();
  }
  for (size_t put = 0; put < more; ++put) held.push_back(canvas.Pages().Put(large, 0));
  EXPECT_EQ(canvas.Pages().PageCount(), Atlas::kPages);
  EXPECT_EQ(canvas.Pages().Count().takenBack, before.takenBack);
  for (const auto& region : held) EXPECT_TRUE(region->Use());
}

TEST(Atlas, TakesBackWhatIsNotDrawnWhenThePagesAreFull) {
  Canvas canvas;
  const Pixels large = Numbered(Atlas::kLargestSide, Atlas::kLargestSide, 0);
  std::vector<Atlas::Lease> held;
  for (size_t put = 0; put < kLargestOnAPage * Atlas::kPages; ++put) held.push_back(canvas.Pages().Put(large, 0));
  ASSERT_EQ(canvas.Pages().PageCount(), Atlas::kPages);
  // Two frames on, all but the first are drawn from again; the next picture takes the first's place.
  canvas.Pages().Trim();
  canvas.Pages().Trim();
  for (size_t i = 1; i < held.size(); ++i) ASSERT_TRUE(held[i]->Use());
  const Rect first = held.front()->uv;
  const Atlas::Lease next = canvas.Pages().Put(Numbered(Atlas::kLargestSide, Atlas::kLargestSide, 9), 0);
  EXPECT_FALSE(held.front()->Use());
  EXPECT_EQ(next->uv, first);
  EXPECT_EQ(canvas.Pages().Count().takenBack, 1);
  for (size_t i = 1; i < held.size(); ++i) EXPECT_TRUE(held[i]->Use());
  // Letting go of what was taken back gives nothing back twice.
  held.front().reset();
  canvas.Pages().Trim();
  EXPECT_EQ(canvas.Pages().PageCount(), Atlas::kPages);
  EXPECT_EQ(canvas.Pages().Count().texels,
            int64_t{kLargestOnAPage} * Atlas::kPages * Atlas::kLargestSide * Atlas::kLargestSide);
}

TEST(Atlas, FillsTheEndsOfItsRowsBeforeItTakesAnotherPage) {
  Canvas canvas;
  std::vector<Atlas::Lease> held;
  const auto put = [&](int side) { return held.emplace_back(canvas.Pages().Put(Numbered(side, side, 0), 0))->page; };
  SDL_Texture* const page = put(Atlas::kLargestSide);
  for (size_t more = 1; more < kLargestOnAPage; ++more) ASSERT_EQ(put(Atlas::kLargestSide), page);
  // The last row the page has room for; after it, a small picture finds no row of its height.
  ASSERT_EQ(put(Atlas::kLargestSide - 12), page);
  EXPECT_EQ(put(40), page);
  EXPECT_EQ(canvas.Pages().PageCount(), 1u);
}

TEST(Painter, JoinsShapesGlyphsAndSmallPicturesIntoOneBatch) {
  Canvas canvas;
  Painter painter(canvas.Renderer());
  painter.SetStyle({.tint = kWhite, .clip = {{-1000, -1000}, {1000, 1000}}});
  const Sprite small = Picture::FromPixels(Numbered(3, 2, 0));
  const Sprite large = Picture::FromPixels(Numbered(Atlas::kLargestSide + 1, 4, 0));
  const Rect box{{-100, -50}, {100, 50}};
  const auto plainAndSmall = [&] {
    painter.RoundRect(box, 20, Color::Hex(0xff8800));
    painter.Image(*small, box);
    painter.Character(FontWeight::Bold, U'A', {}, 40, kWhite);
    painter.RoundRectOutline(box, 20, 3, kWhite);
  };

  plainAndSmall();
  painter.Flush();
  EXPECT_EQ(painter.TakeCounts().batches, 1);

  plainAndSmall();
  painter.Image(*large, box);
  plainAndSmall();
  painter.Flush();
  EXPECT_EQ(painter.TakeCounts().batches, 3);
}

TEST(CornerTile, OpacityRunsAcrossTheRingsAsAStripOfQuadsWouldShowIt) {
  // A one-pixel edge at ten pixels, and a frame of two pixels inside it.
  const CornerShape edge{4, {9.5f, 10.5f}, {1, 0}}, frame{4, {7.5f, 8.5f, 9.5f, 10.5f}, {0, 1, 1, 0}};
  const float chord = std::cos(45.0f / 4 * kDegToRad);
  const struct {
    const CornerShape& shape;
    Vec2 at;
    float alpha;
  } cases[] = {
      {edge, {0, 0}, 1},
      {edge, {9.5f, 0}, 1},
      {edge, {10, 0}, 0.5f},
      {edge, {0, 10.25f}, 0.25f},
      {edge, {10.5f, 0}, 0},
      {edge, {20, 20}, 0},
      // Halfway between two spokes the strip cuts the corner short by its chord.
      {edge, Vec2::FromAngle(45.0f / 4) * 10 * chord, 0.5f},
      {frame, {0, 0}, 0},
      {frame, {8, 0}, 0.5f},
      {frame, {0, 9}, 1},
      {frame, Vec2::FromAngle(45) * 10, 0.5f},
      {frame, {0, 11}, 0},
  };
  for (const auto& [shape, at, alpha] : cases) {
    EXPECT_NEAR(CornerTile::AlphaAt(shape, at), alpha, 1e-4f) << "at " << at.x << ", " << at.y;
  }
}

TEST(Painter, DrawsRoundedBoxesAndFramesAsAFewQuadsFromTiles) {
  Canvas canvas;
  Painter painter(canvas.Renderer());
  painter.SetStyle({.tint = kWhite, .clip = {{-1000, -1000}, {1000, 1000}}});
  const Rect box{{-100, -50}, {100, 50}};
  const auto trianglesOf = [&](const std::function<void()>& draw) {
    draw();
    painter.Flush();
    return painter.TakeCounts().triangles;
  };
  EXPECT_LE(trianglesOf([&] { painter.RoundRect(box, 20, {kWhite, Color::Hex(0x336699)}); }), 34);
  EXPECT_LE(trianglesOf([&] { painter.RoundRect(box, 20, kWhite, 12); }), 82);
  EXPECT_LE(trianglesOf([&] { painter.RoundRectOutline(box, 20, 4, kWhite); }), 56);
  EXPECT_LE(trianglesOf([&] { painter.Segment({0, 0}, {100, 30}, 10, kWhite); }), 34);
  // The same corner at the same size is drawn once.
  const int64_t uploads = painter.Store().Pages().Count().uploads;
  for (int box = 0; box < 100; ++box) painter.RoundRect(Rect::Around({}, {50.0f + box, 40}), 12, kWhite);
  painter.Flush();
  EXPECT_EQ(painter.Store().Pages().Count().uploads, uploads + 1);
  // A corner too large for a page is drawn as geometry.
  EXPECT_GT(trianglesOf([&] { painter.RoundRect(Rect::Around({}, {1600, 1600}), 800, kWhite); }), 100);
}

TEST(Painter, LeavesNoPixelOutInsideALargeRoundShape) {
  Screenful screen;
  ASSERT_TRUE(screen.Renderer()) << SDL_GetError();
  Painter painter(screen.Renderer());
  screen.Clear(0);
  painter.SetStyle({.tint = kWhite, .clip = {{-1000, -1000}, {1000, 1000}}});
  // Half opaque, so that a pixel left out or covered twice shows.
  const float radius = 300;
  painter.RoundRect(Rect::Around({}, {2 * radius, 2 * radius}), ShapeStyle::kRound, kWhite.WithAlpha(0.5f));
  painter.Flush();
  const std::vector<uint32_t> pixels = screen.Pixels();
  const Vec2 center = Screen::WorldToWindow().Point({});
  const uint32_t half = pixels[static_cast<int>(center.y) * Screenful::kWidth + static_cast<int>(center.x)] & 0xffffff;
  ASSERT_NEAR(half & 0xff, 0x80, 1);
  const float pixelRadius = radius * Screen::ScaleFactor();
  int checked = 0;
  for (int y = 0; y < Screenful::kHeight; ++y) {
    for (int x = 0; x < Screenful::kWidth; ++x) {
      if (Distance(Vec2{x + 0.5f, y + 0.5f}, center) > pixelRadius - 2) continue;
      ASSERT_EQ(pixels[y * Screenful::kWidth + x] & 0xffffff, half) << "at " << x << ", " << y;
      ++checked;
    }
  }
  EXPECT_GT(checked, 100000);
}

TEST(Painter, LeavesOutOfAShadowWhatTheFaceAboveItHides) {
  Screenful screen;
  ASSERT_TRUE(screen.Renderer()) << SDL_GetError();
  Painter painter(screen.Renderer());
  const Rect clip{{-1000, -1000}, {1000, 1000}};
  const Color shadow = Color::Hex(0x102040, 0.3f);
  const struct {
    const char* what;
    Rect box;
    float radius, degrees;
    Fill face;
  } cases[] = {
      {"a card, with corners from tiles", Rect::Around({}, {500, 160}), 20, 0, Color::Hex(0xf8f4ee)},
      {"a turned card", Rect::Around({}, {300, 160}), 20, 10, Color::Hex(0xf8f4ee)},
      {"a disc, drawn as strips", Rect::Around({}, {450, 450}), 225, 0, Color::Hex(0xf8f4ee)},
      // What shows of the shadow through this face is under three levels of 255.
      {"a disc that lets a little through",
       Rect::Around({}, {450, 450}),
       225,
       0,
       {kWhite.WithAlpha(0.985f), Color::Hex(0xededf6, 0.97f)}},
  };
  for (const auto& [what, box, radius, degrees, face] : cases) {
    const auto draw = [&](bool below) {
      screen.Clear(0x40a0e0);
      painter.SetStyle({.toWorld = Transform::Of({}, degrees, {1, 1}), .tint = kWhite, .clip = clip});
      const Rect under = box.Moved({0, -8});
      if (below) {
        painter.RoundRectBelow(under, radius, shadow, 28, painter.SolidPart(box, radius));
      } else {
        painter.RoundRect(under, radius, shadow, 28);
      }
      painter.Flush();
      const int shadowTriangles = painter.TakeCounts().triangles;
      painter.RoundRect(box, radius, face);
      painter.Flush();
      painter.TakeCounts();
      return std::pair{shadowTriangles, screen.Pixels()};
    };
    const auto [allTriangles, whole] = draw(false);
    const auto [fewerTriangles, cut] = draw(true);
    EXPECT_LT(fewerTriangles, allTriangles) << what;
    int largest = 0;
    for (size_t i = 0; i < whole.size(); ++i) {
      for (int channel = 0; channel < 24; channel += 8) {
        largest = std::max(largest, std::abs(static_cast<int>(whole[i] >> channel & 0xff) -
                                             static_cast<int>(cut[i] >> channel & 0xff)));
      }
    }
    EXPECT_LE(largest, face.top.a < 1 ? 3 : 0) << what;
  }
}

int LargestDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  int largest = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    for (int channel = 0; channel < 24; channel += 8) {
      largest = std::max(largest,
                         std::abs(static_cast<int>(a[i] >> channel & 0xff) - static_cast<int>(b[i] >> channel & 0xff)));
    }
  }
  return largest;
}

TEST(Painter, KeepsAShapeThatStaysTheSameAsAPictureOfTheSamePixels) {
  Screenful screen;
  ASSERT_TRUE(screen.Renderer()) << SDL_GetError();
  Painter painter(screen.Renderer());
  const Fill translucent{kWhite.WithAlpha(0.985f), Color::Hex(0xededf6, 0.97f)};
  // Off the pixel grid, translucent, with a frame and a soft shadow: every way in which the picture could go astray.
  const struct {
    const char* what;
    Rect face;
    float radius;
  } cases[] = {
      {"the wheel's disc, in a texture of its own", Rect::Around({13.3f, -20.7f}, {450, 450}), 225},
      {"a card, on a page", Rect::Around({-40.6f, 100.2f}, {160, 90}), 20},
  };
  for (const auto& [what, face, radius] : cases) {
    const auto shape = [&, face = face, radius = radius] {
      painter.RoundRect(face.Moved({0, -6}), radius, Color::Hex(0x102040, 0.3f), 28);
      painter.RoundRect(face, radius, translucent);
      painter.RoundRectOutline(face, radius, 4, kWhite);
    };
    int owner = 0;
    const auto frame = [&](std::string_view look, Color tint = kWhite) {
      screen.Clear(0x40a0e0);
      painter.SetStyle({.tint = tint, .clip = {{-1000, -1000}, {1000, 1000}}});
      painter.Kept(&owner, look, face.Grown(40), shape);
      painter.Character(FontWeight::Bold, U'A', face.Center(), 40, kWhite);
      painter.Flush();
      painter.EndFrame();
      const Painter::Counts counts = painter.TakeCounts();
      return std::tuple{counts.triangles - 2, counts.batches, screen.Pixels()};
    };

    const auto [drawnTriangles, drawnBatches, drawn] = frame("plain");
    const int64_t uploads = painter.Store().Pages().Count().uploads;
    EXPECT_GT(drawnTriangles, 40) << what;
    frame("plain");
    const auto [keptTriangles, keptBatches, kept] = frame("plain");
    EXPECT_EQ(keptTriangles, 2) << what;
    EXPECT_EQ(keptBatches, drawnBatches) << what;
    EXPECT_LE(LargestDifference(drawn, kept), 2) << what;

    // A new look is drawn as it is until it has held for a frame, and so is one that was not drawn in the last frame.
    EXPECT_GT(std::get<0>(frame("pressed")), 40) << what;
    EXPECT_GT(std::get<0>(frame("pressed", kWhite.WithAlpha(0.5f))), 40) << what;
    frame("pressed", kWhite.WithAlpha(0.5f));
    EXPECT_EQ(std::get<0>(frame("pressed", kWhite.WithAlpha(0.5f))), 2) << what;
    painter.EndFrame();
    EXPECT_GT(std::get<0>(frame("pressed", kWhite.WithAlpha(0.5f))), 40) << what;
    // Its pictures were drawn straight into their place, not read back and copied there.
    EXPECT_EQ(painter.Store().Pages().Count().uploads, uploads) << what;
  }
  EXPECT_GE(painter.Store().Pages().Count().reserved, 2);
}

TEST(Painter, CoversTheSameRowsWithABoxLaidAtHalfPixelsInAPictureAsInTheWindow) {
  Screenful screen;
  ASSERT_TRUE(screen.Renderer()) << SDL_GetError();
  Painter painter(screen.Renderer());
  // Edges through the centres of a row of pixels, where the rasterizer chooses which side takes the row, and chooses
  // otherwise in a texture than in the window; an edge of a picture placed so, and one of a plain box.
  const Transform toWorld = Screen::WorldToWindow().Inverse();
  const Rect box = toWorld.Bounds({{100, 200.5f}, {180, 260.5f}});
  const Rect picture = toWorld.Bounds({{220.5f, 300.5f}, {300.5f, 340.5f}});
  const Sprite numbered = Picture::FromPixels(Numbered(4, 4, 90));
  int owner = 0;
  const auto frame = [&] {
    screen.Clear(0x40a0e0);
    painter.SetStyle({.tint = kWhite, .clip = {{-1000, -1000}, {1000, 1000}}});
    painter.Kept(&owner, "plain", engine::painting::Joined(box, picture).Grown(4), [&] {
      painter.RoundRect(box, 0, Color::Hex(0xe04020));
      painter.Image(*numbered, picture);
    });
    painter.Flush();
    painter.EndFrame();
    return std::pair{painter.TakeCounts().triangles, screen.Pixels()};
  };
  const auto drawn = frame().second;
  frame();
  // Shown from its picture: one quad.
  const auto [triangles, kept] = frame();
  ASSERT_EQ(triangles, 2);
  EXPECT_LE(LargestDifference(drawn, kept), 2);
}

TEST(Painter, MakesAFewPicturesOfShapesAFrame) {
  Screenful screen;
  ASSERT_TRUE(screen.Renderer()) << SDL_GetError();
  Painter painter(screen.Renderer());
  int owners[10];
  const auto frame = [&] {
    painter.SetStyle({.tint = kWhite, .clip = {{-1000, -1000}, {1000, 1000}}});
    for (int& owner : owners) {
      const Rect box = Rect::Around({0, 90.0f * static_cast<float>(&owner - owners) - 400}, {300, 60});
      painter.Kept(&owner, "tile", box.Grown(2), [&] { painter.RoundRect(box, 16, Color::Hex(0xff8800)); });
    }
    painter.Flush();
    painter.EndFrame();
    return painter.TakeCounts().triangles;
  };
  EXPECT_GT(frame(), 200);
  int frames = 1;
  while (frame() > 20 && frames < 10) ++frames;
  // Four in the second frame, four in the third and two in the fourth; in the fifth every one is a picture.
  EXPECT_EQ(frames, 4);
}

TEST(Painter, SendsAFrameOnlyWhenItChangesAndLeavesOutWhatAnOpaqueBoxHides) {
  Screenful screen;
  ASSERT_TRUE(screen.Renderer()) << SDL_GetError();
  Painter painter(screen.Renderer());
  const Color background = Color::Hex(0x40a0e0);
  const Sprite clip = Picture::Streaming(4, 4);
  const auto frameOf = [](uint8_t shade) {
    return std::make_shared<const Planes>(Planes{4, 4, std::vector<uint8_t>(Planes::BytesFor(4, 4), shade)});
  };
  clip->SetFrame(frameOf(40));
  const Rect card = Rect::Around({}, {500, 300});
  const auto scene = [&](Vec2 cardAt) {
    painter.SetStyle({.tint = kWhite, .clip = {{-1000, -1000}, {1000, 1000}}});
    painter.Image(*clip, Rect::Around({0, 300}, {100, 100}));
    // Two shapes under the card, and one that reaches out of it.
    painter.RoundRect(Rect::Around({}, {100, 50}), 10, Color::Hex(0xff8800));
    painter.Segment({-50, 0}, {50, 10}, 8, Color::Hex(0x2040ff));
    painter.RoundRect(Rect::Around({240, 0}, {100, 50}), 10, Color::Hex(0x20a040));
    painter.RoundRect(card.Moved(cardAt), 20, Color::Hex(0xf8f4ee));
  };
  const auto frame = [&](Vec2 cardAt) {
    painter.BeginFrame();
    scene(cardAt);
    const bool sent = painter.Present(background);
    painter.EndFrame();
    return std::tuple{sent, painter.TakeCounts().triangles, screen.Pixels()};
  };

  const auto [sent, triangles, pixels] = frame({});
  EXPECT_TRUE(sent);
  screen.Clear(0x40a0e0);
  scene({});
  painter.Flush();
  const int allTriangles = painter.TakeCounts().triangles;
  EXPECT_LT(triangles, allTriangles - 20);
  EXPECT_EQ(LargestDifference(pixels, screen.Pixels()), 0);

  const struct {
    const char* what;
    Vec2 cardAt;
    uint8_t clipShade;
    bool sent;
  } cases[] = {
      {"the same frame again", {}, 40, false},  {"a card that moved", {0, 30}, 40, true},
      {"that frame again", {0, 30}, 40, false}, {"a clip's next picture", {0, 30}, 90, true},
      {"and again", {0, 30}, 90, false},
  };
  uint8_t shown = 40;
  for (const auto& [what, cardAt, clipShade, expected] : cases) {
    if (std::exchange(shown, clipShade) != clipShade) clip->SetFrame(frameOf(clipShade));
    const auto [drawn, drawnTriangles, _] = frame(cardAt);
    EXPECT_EQ(drawn, expected) << what;
    EXPECT_EQ(drawnTriangles > 0, expected) << what;
  }
}

TEST(Painter, SendsAFrameOfTheSceneWhenWhatItShowsChangesAndNotWhenOnlyHowItIsDrawnDoes) {
  Screenful screen;
  ASSERT_TRUE(screen.Renderer()) << SDL_GetError();
  Painter painter(screen.Renderer());
  // A card with a title, a photo and badges: in the frames after the first, its rounded shapes become pictures of
  // their own, so that what the frame sends changes while what it shows does not.
  const Sprite photo = Picture::FromPixels(Numbered(6, 4, 0));
  auto& card = Scene::Root().Add<Shape>("card", ShapeStyle{.fill = Color::Hex(0xf0e0c0), .radius = 30});
  card.SetSize({400, 300});
  auto& title = card.Add<Label>("title", "ONE", TextStyle{.size = 48, .fill = kBlack});
  title.SetSize({360, 80}).SetPosition({0, 80});
  card.Add<Image>("photo").SetSprite(photo).SetSize({120, 80}).SetPosition({0, -60});
  // More badges than the painter makes pictures of in a frame, so that it goes on making them for a few frames.
  for (int i = 0; i < 10; ++i) {
    card.Add<Shape>("badge", ShapeStyle{.fill = Color::Hex(0xe06040), .radius = 20})
        .SetSize({30, 30})
        .SetPosition({-180 + 40.0f * static_cast<float>(i), 130});
  }
  int made = 0;
  const auto frame = [&] {
    painter.BeginFrame();
    Scene::Draw(painter);
    const bool sent = painter.Present(kBlack);
    painter.EndFrame();
    made += painter.TakeCounts().pictures;
    return sent;
  };
  // A label lays itself out as it is first drawn, so the frame after a change may be sent again; from then on, none.
  const auto idles = [&](const char* what) {
    made = 0;
    frame();
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(frame()) << what << ", frame " << i;
    return made;
  };
  ASSERT_TRUE(frame());
  EXPECT_GT(idles("idle"), 0);
  const struct {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"a new title", [&] { title.SetText("TWO"); }},
      {"the card moved",
       [&] {
         card.SetPosition({0, 30});
       }},
      {"the card's colour", [&] { card.SetColor(Color::Hex(0xc0e0ff)); }},
      {"the photo's new pixels", [&] { photo->SetPixels(Numbered(6, 4, 200)); }},
      {"the badge gone", [&] { card.Find("badge")->Destroy(); }},
      {"the window's size",
       [&] {
         Screen::Resize({540, 900});
       }},
  };
  for (const auto& [what, change] : cases) {
    change();
    EXPECT_TRUE(frame()) << what;
    idles(what);
  }
  Screen::Resize({Screenful::kWidth, Screenful::kHeight});
  card.Destroy();
}

TEST(Painter, DrawsAStillLayerAsOnePictureOfTheSamePixels) {
  Screenful screen;
  ASSERT_TRUE(screen.Renderer()) << SDL_GetError();
  Painter painter(screen.Renderer());
  const Sprite backdrop = Picture::FromPixels(Numbered(3, 2, 0));
  int owner = 0;
  const auto layer = [&](Color tint) {
    painter.Image(*backdrop, Rect::Around({}, {800, 1400}));
    painter.RoundRect(Rect::Around({13.3f, -20.7f}, {300, 200}), 30, tint.WithAlpha(0.6f), 12);
    painter.Character(FontWeight::Bold, U'A', {-100, 200}, 60, kWhite);
  };
  const auto frame = [&](bool still, Color tint) {
    painter.BeginFrame();
    painter.SetStyle({.tint = kWhite, .clip = {{-1000, -1000}, {1000, 1000}}});
    if (still) {
      painter.Still(&owner, 0, [&] { layer(tint); });
    } else {
      layer(tint);
    }
    painter.Present(kBlack, /*always=*/true);
    painter.EndFrame();
    return std::pair{painter.TakeCounts().triangles, screen.Pixels()};
  };

  const auto [drawnTriangles, drawn] = frame(false, kWhite);
  EXPECT_GT(drawnTriangles, 20);
  EXPECT_EQ(frame(true, kWhite).first, drawnTriangles);
  // The second frame that draws the same makes the picture, and the third only shows it.
  frame(true, kWhite);
  const auto [stillTriangles, still] = frame(true, kWhite);
  EXPECT_EQ(stillTriangles, 2);
  EXPECT_LE(LargestDifference(drawn, still), 2);
  // A layer that changes is drawn as it is until it has held for a frame.
  EXPECT_EQ(frame(true, Color::Hex(0x336699)).first, drawnTriangles);
  frame(true, Color::Hex(0x336699));
  EXPECT_EQ(frame(true, Color::Hex(0x336699)).first, 2);
}

/// Dozens of triangles a frame, as a dialog's frame, title and body come to.
class Beads : public Node {
 public:
  void Draw(Painter& painter, const Rect&) const override {
    for (int bead = 0; bead < 12; ++bead) {
      painter.RoundRect(Rect::Around({-220.0f + 40 * bead, 300}, {30, 30}), 15, Color::Hex(0xe0a030), 3);
    }
  }
};

TEST(Painter, AStillStopsAtWhatTurnsWithinItAndDrawsThatAndWhatFollowsItAsEver) {
  Screenful screen;
  ASSERT_TRUE(screen.Renderer()) << SDL_GetError();
  Painter painter(screen.Renderer());
  // A dialog: its frame below a turning sunburst, and a prize above it.
  Node& dialog = Scene::Root().Add("dialog");
  dialog.Add<Shape>("frame", ShapeStyle{.fill = Color::Hex(0x204080), .radius = 40}).SetSize({640, 900});
  dialog.Add<Beads>("beads");
  Node& rays = dialog.Add<Shape>("rays", ShapeStyle{.fill = Color::Hex(0xffd040, 0.5f)}).SetSize({420, 420});
  rays.AddComponent<Restless>();
  dialog.Add<Shape>("prize", ShapeStyle{.fill = kWhite, .radius = 20}).SetSize({160, 160});
  const auto frame = [&](bool still, float turn) {
    dialog.SetStill(still);
    rays.SetRotation(turn);
    painter.BeginFrame();
    Scene::Draw(painter);
    painter.Present(kBlack, /*always=*/true);
    painter.EndFrame();
    return std::pair{painter.TakeCounts().triangles, screen.Pixels()};
  };

  const auto [drawnTriangles, drawn] = frame(false, 30);
  for (float turn : {3.0f, 6.0f, 9.0f}) frame(true, turn);
  const auto [stillTriangles, still] = frame(true, 30);
  // What lies below the sunburst is one picture; the sunburst and the prize over it are drawn as ever.
  EXPECT_LT(stillTriangles, drawnTriangles / 3);
  EXPECT_LE(LargestDifference(drawn, still), 2);
  dialog.Destroy();
}

TEST(Painter, KeepsWhatLiesBetweenAndOverWhatTurnsWithinAStillAsPicturesOfTheirOwn) {
  Screenful screen;
  ASSERT_TRUE(screen.Renderer()) << SDL_GetError();
  Painter painter(screen.Renderer());
  // A dialog: its frame, a turning sunburst and glints that flicker over it, a row of beads between them and another
  // over them all.
  Node& dialog = Scene::Root().Add("dialog");
  dialog.Add<Shape>("frame", ShapeStyle{.fill = Color::Hex(0x204080), .radius = 40}).SetSize({640, 900});
  Node& rays = dialog.Add<Shape>("rays", ShapeStyle{.fill = Color::Hex(0xffd040, 0.5f)}).SetSize({420, 420});
  rays.AddComponent<Restless>();
  Node& glints = dialog.Add<Shape>("glints", ShapeStyle{.fill = Color::Hex(0xffffff, 0.4f)}).SetSize({60, 60});
  glints.AddComponent<Restless>();
  dialog.Add<Beads>("between");
  Node& sparks = dialog.Add<Shape>("sparks", ShapeStyle{.fill = Color::Hex(0xff8040, 0.6f)}).SetSize({40, 40});
  sparks.AddComponent<Restless>();
  dialog.Add<Beads>("over").SetPosition({0, -500});
  const auto frame = [&](bool still, float turn) {
    dialog.SetStill(still);
    rays.SetRotation(turn);
    glints.SetRotation(-turn);
    sparks.SetPosition({turn, 0});
    painter.BeginFrame();
    Scene::Draw(painter);
    painter.Present(kBlack, /*always=*/true);
    painter.EndFrame();
    return std::pair{painter.TakeCounts().triangles, screen.Pixels()};
  };

  std::vector<std::vector<uint32_t>> drawn;
  for (int turn = 0; turn < 6; ++turn) {
    const auto [triangles, pixels] = frame(false, static_cast<float>(turn));
    EXPECT_GT(triangles, 200);
    drawn.push_back(pixels);
  }
  for (int turn = 0; turn < 6; ++turn) {
    const auto [triangles, still] = frame(true, static_cast<float>(turn));
    // Each frame shows what a whole redraw does, while the pictures are made and once they are.
    EXPECT_LE(LargestDifference(drawn[turn], still), 2) << turn;
    // The frame and both rows of beads are three pictures, of two triangles each; only what turns and flickers is
    // drawn as ever, in 44 triangles here. A row of beads alone comes to more.
    if (turn >= 2) EXPECT_LE(triangles, 3 * 2 + 44) << turn;
  }
  dialog.Destroy();
}

TEST(Painter, DrawsTheStillsOverMuchOfWhatMovesAsTheirOwnPicturesRatherThanAgainAroundIt) {
  Screenful screen;
  ASSERT_TRUE(screen.Renderer()) << SDL_GetError();
  Painter painter(screen.Renderer());
  const Sprite backdrop = Picture::FromPixels(Numbered(600, 3, 0));
  int ground = 0, dialog = 0;
  // A sunburst that turns under a dialog that lies over much of it, and a leaf that falls under the dialog's corner.
  const auto frame = [&](bool stills, float turn, bool rays) {
    const StillsFrame layers{painter, stills};
    layers.Begin(&ground, *backdrop);
    if (rays) {
      const Transform outer = painter.GetStyle().toWorld;
      painter.SetStyle(
          {.toWorld = outer * Transform::Of({}, turn, {1, 1}), .tint = kWhite, .clip = {{-1000, -1000}, {1000, 1000}}});
      painter.RoundRect(Rect::Around({}, {600, 600}), 0, Color::Hex(0xffd040, 0.4f));
      painter.SetStyle({.toWorld = outer, .tint = kWhite, .clip = {{-1000, -1000}, {1000, 1000}}});
    }
    painter.RoundRect(Rect::Around({250 + turn, 320}, {60, 30}), 12, Color::Hex(0x30a040, 0.8f), 4);
    layers.Layer(&dialog, [&] { painter.RoundRect(Rect::Around({}, {560, 700}), 40, Color::Hex(0x102040, 0.6f), 20); });
    const Painter::Counts counts = layers.Send();
    return std::pair{counts.batches, screen.Pixels()};
  };

  const struct {
    const char* what;
    bool rays;
    int batches;
  } cases[] = {
      {"the sunburst: the backdrop's picture, the shapes, the dialog's picture", true, 3},
      {"the leaf alone: the backdrop with the dialog drawn in, and both again around the leaf", false, 4},
  };
  constexpr float kTurns[] = {5, 6};
  for (const auto& each : cases) {
    std::vector<std::vector<uint32_t>> drawn;
    for (const float turn : kTurns) drawn.push_back(frame(false, turn, each.rays).second);
    for (int warm = 0; warm < 4; ++warm) frame(true, static_cast<float>(warm), each.rays);
    for (size_t i = 0; i < std::size(kTurns); ++i) {
      const auto [batches, pixels] = frame(true, kTurns[i], each.rays);
      EXPECT_EQ(batches, each.batches) << each.what;
      EXPECT_LE(LargestDifference(drawn[i], pixels), 2) << each.what;
    }
  }
}

TEST(Painter, ShadesAFrameWithATurningPartNoMoreThanDrawingItPlainlyWould) {
  Screenful screen;
  ASSERT_TRUE(screen.Renderer()) << SDL_GetError();
  const Sprite backdrop = Picture::FromPixels(Numbered(600, 3, 0));
  int ground = 0, dialog = 0;
  // A sunburst that turns over the backdrop, and a layer over it that is clear but for two badges in far corners, so
  // that its box is the window's: the frame needs the backdrop and the sunburst once each, and the badges.
  const auto frame = [&](Painter& painter, bool stills, bool ahead, float turn, float rays) {
    const StillsFrame layers{painter, stills};
    if (ahead) painter.SendBackdropAhead();
    layers.Begin(&ground, *backdrop);
    const Transform outer = painter.GetStyle().toWorld;
    painter.SetStyle(
        {.toWorld = outer * Transform::Of({}, turn, {1, 1}), .tint = kWhite, .clip = {{-1000, -1000}, {1000, 1000}}});
    painter.RoundRect(Rect::Around({}, {rays, rays}), 0, Color::Hex(0xffd040, 0.4f));
    painter.SetStyle({.toWorld = outer, .tint = kWhite, .clip = {{-1000, -1000}, {1000, 1000}}});
    layers.Layer(&dialog, [&] {
      painter.RoundRect(Rect::Around({-300, -580}, {80, 80}), 20, Color::Hex(0xf0e0c0, 0.9f), 4);
      painter.RoundRect(Rect::Around({300, 580}, {80, 80}), 20, Color::Hex(0x30a040, 0.9f), 4);
    });
    const Painter::Counts counts = layers.Send();
    return std::pair{counts.shaded, screen.Pixels()};
  };

  const struct {
    const char* what;
    float rays;
  } cases[] = {
      {"a small sunburst: the layer over it is drawn into the backdrop's copy and again only where it has pixels", 420},
      {"one over much of the window: the layer is its own picture, drawn where it has pixels", 1000},
  };
  constexpr double kWindow = double{Screenful::kWidth} * Screenful::kHeight;
  for (const auto& each : cases) {
    for (const bool ahead : {false, true}) {
      Painter plain(screen.Renderer()), painter(screen.Renderer());
      painter.SetWindowKept(ahead);
      for (int warm = 0; warm < 4; ++warm) frame(painter, true, ahead, static_cast<float>(warm), each.rays);
      for (const float turn : {5.0f, 6.0f}) {
        const auto [shaded, pixels] = frame(painter, true, ahead, turn, each.rays);
        const auto [plainShaded, drawn] = frame(plain, false, false, turn, each.rays);
        EXPECT_LE(LargestDifference(drawn, pixels), 2) << each.what << ahead;
        // Within the cells around the badges of what drawing it all plainly shades.
        EXPECT_LE(shaded, plainShaded + 0.02 * kWindow) << each.what << ahead;
        EXPECT_GT(shaded, kWindow) << each.what << ahead;
      }
    }
  }
}

TEST(Painter, DrawsWhatEveryFrameBeginsWithTheSameFromOnePictureOfItOutsideAnyStill) {
  Screenful screen;
  ASSERT_TRUE(screen.Renderer()) << SDL_GetError();
  const Sprite backdrop = Picture::FromPixels(Numbered(600, 3, 0));
  // A page of cards that no still holds, a veil over it, and a sunburst that turns over them with a card that floats.
  // With a dot that bobs under the page, the page and the veil are pictures of their own between it and the sunburst.
  bool dot = false;
  const auto draw = [&](Painter& painter, float turn, bool page, bool below = true) {
    painter.SetStyle({.tint = kWhite, .clip = {{-1000, -1000}, {1000, 1000}}});
    if (below) painter.Image(*backdrop, Rect::Around({}, {800, 1400}));
    if (below && dot) painter.RoundRect(Rect::Around({-300, 600 + turn}, {40, 40}), 20, Color::Hex(0xff4060));
    if (page && below) {
      for (int row = 0; row < 8; ++row) {
        painter.RoundRect(Rect::Around({0, -560.0f + 160 * row}, {700, 140}), 24, Color::Hex(0xf0e0c0, 0.9f), 6);
        for (int letter = 0; letter < 8; ++letter) {
          painter.Character(FontWeight::Bold, U'A' + letter, {-300.0f + 70 * letter, -560.0f + 160 * row}, 50, kBlack);
        }
      }
    }
    if (below) painter.RoundRect(Rect::Around({}, {800, 1400}), 0, Color::Hex(0x101830, 0.6f));
    const Transform outer = painter.GetStyle().toWorld;
    painter.SetStyle(
        {.toWorld = outer * Transform::Of({}, turn, {1, 1}), .tint = kWhite, .clip = {{-1000, -1000}, {1000, 1000}}});
    painter.RoundRect(Rect::Around({}, {300, 300}), 0, Color::Hex(0xffd040, 0.4f));
    painter.SetStyle({.toWorld = outer, .tint = kWhite, .clip = {{-1000, -1000}, {1000, 1000}}});
    painter.RoundRect(Rect::Around({0, 100 + turn}, {200, 120}), 16, kWhite);
  };
  for (const auto& [windowKept, bobbing] : {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
    dot = bobbing;
    Painter drawer(screen.Renderer()), painter(screen.Renderer());
    const auto frame = [&](Painter& with, float turn, bool page, bool always) {
      with.BeginFrame();
      draw(with, turn, page);
      const bool sent = with.Present(kBlack, always);
      with.EndFrame();
      const auto pixels = screen.Pixels();
      if (sent) SDL_RenderPresent(screen.Renderer());
      const Painter::Counts counts = with.TakeCounts();
      return std::tuple{counts.triangles, counts.pixels / (Screenful::kWidth * Screenful::kHeight), pixels};
    };
    // The page goes for a frame and comes back: what the frames begin with is drawn as ever until it holds again.
    const auto page = [](int turn) { return turn != 4; };
    std::vector<std::vector<uint32_t>> whole;
    for (int turn = 0; turn < 8; ++turn)
      whole.push_back(std::get<2>(frame(drawer, static_cast<float>(turn), page(turn), true)));
    painter.SetWindowKept(windowKept);
    std::vector<int> triangles;
    for (int turn = 0; turn < 8; ++turn) {
      frame(painter, static_cast<float>(turn) - 0.5f, page(turn), false);
      const auto [count, share, pixels] = frame(painter, static_cast<float>(turn), page(turn), false);
      triangles.push_back(count);
      EXPECT_LE(LargestDifference(whole[turn], pixels), 2) << turn << windowKept << bobbing;
      // Over just the sunburst and the card when the window keeps its pixels.
      if (windowKept && turn > 1 && page(turn)) EXPECT_LT(share, 0.3) << turn;
    }
    // The page, its veil and the backdrop, outside any still, come to one picture once they have held.
    Painter alone(screen.Renderer());
    alone.BeginFrame();
    draw(alone, 0, false, false);
    alone.Present(kBlack, true);
    alone.EndFrame();
    const int turning = alone.TakeCounts().triangles;
    // Its quad is cut around the card, an opaque box over it, and a frame that changes a little is cut to the parts
    // that change, in a few more; the dot's are drawn as ever.
    const int more = bobbing ? 64 : 30;
    EXPECT_GT(triangles[0], turning + 60);
    EXPECT_LE(triangles[3], turning + more) << windowKept << bobbing;
    EXPECT_LE(triangles[7], turning + more) << windowKept << bobbing;
  }
}

TEST(Painter, MakesNoPictureBetweenTheStepsOfWhatChangesInStepsThatItsNextStepWouldThrowAway) {
  Screenful screen;
  ASSERT_TRUE(screen.Renderer()) << SDL_GetError();
  const Sprite backdrop = Picture::FromPixels(Numbered(600, 3, 0));
  constexpr Rect kAll{{-1000, -1000}, {1000, 1000}};
  int ground = 0, dialog = 0, button = 0;
  // A page of cards outside any still, a part that takes a step every third frame over it, a dialog over that, and a
  // leaf that falls over them all a little every frame. Between two steps the frames draw the same but for the leaf.
  const struct {
    const char* what;
    bool turns;
  } cases[] = {{"a sunburst that turns in steps", true}, {"a button that breathes in steps, a moving layer", false}};
  for (const auto& each : cases) {
    const Screenful::Drawing draw = [&](Painter& painter, bool layered, int at) {
      const StillsFrame layers{painter, layered};
      layers.Begin(&ground, *backdrop);
      for (int row = 0; row < 8; ++row) {
        painter.RoundRect(Rect::Around({0, -560.0f + 160 * row}, {700, 140}), 24, Color::Hex(0xf0e0c0, 0.9f), 6);
        for (int letter = 0; letter < 8; ++letter) {
          painter.Character(FontWeight::Bold, U'A' + letter, {-300.0f + 70 * letter, -560.0f + 160 * row}, 50, kBlack);
        }
      }
      const int step = at / 3;
      const auto rays = [&] {
        const Transform outer = painter.GetStyle().toWorld;
        painter.SetStyle({.toWorld = outer * Transform::Of({}, 2.0f * step, {1, 1}), .tint = kWhite, .clip = kAll});
        painter.RoundRect(Rect::Around({}, {500, 500}), 0, Color::Hex(0xffd040, 0.4f));
        painter.SetStyle({.toWorld = outer, .tint = kWhite, .clip = kAll});
      };
      // It starts at its origin, on a whole pixel, where a moving layer shows its pictures.
      const auto breath = [&] {
        const Transform outer = painter.GetStyle().toWorld;
        const Vec2 at = Screen::WorldToWindow().Point({0, -200});
        const Vec2 origin = Screen::WorldToWindow().Inverse().Point({std::round(at.x), std::round(at.y)});
        const float scale = step % 2 == 0 ? 1 : 1.1f;
        painter.SetStyle({.toWorld = outer * Transform::Of(origin, 0, {scale, scale}), .tint = kWhite, .clip = kAll});
        painter.Image(*backdrop, {{}, {2, 2}});
        painter.RoundRect(Rect::Around({}, {260, 90}), 30, Color::Hex(0x30a040), 3);
        painter.SetStyle({.toWorld = outer, .tint = kWhite, .clip = kAll});
      };
      if (!layered) {
        each.turns ? rays() : breath();
      } else if (each.turns) {
        painter.Changing(rays);
      } else {
        painter.Moving(&button, 1 + step, breath);
      }
      layers.Layer(&dialog, [&] {
        painter.RoundRect(Rect::Around({0, 100}, {560, 300}), 40, Color::Hex(0x102040, 0.6f), 20);
        painter.RoundRect(Rect::Around({0, 100}, {160, 160}), 20, kWhite, 2);
      });
      painter.RoundRect(Rect::Around({250, 400.0f - 2 * at}, {60, 30}), 12, Color::Hex(0xa04030, 0.8f), 4);
    };
    // Drawn into a picture of the window that is copied to it, and straight into a window that keeps its pixels.
    for (const bool windowKept : {false, true}) {
      int pictures = 0;
      const auto count = [&](Painter&, int, const Painter::Counts& counts) { pictures += counts.pictures; };
      // Long enough for every picture that stands for good to be made.
      EXPECT_GE(screen.Replay(windowKept, 48, 15, draw, count, each.what), 3) << each.what << windowKept;
      // What the frames begin with, the dialog and the looks stand for every step: no step throws one away.
      EXPECT_EQ(pictures, 0) << each.what << windowKept;
    }
  }
}

TEST(Painter, DrawsTheStillsAndShapesBetweenTwoPartsThatChangeAsOnePictureShowingWhatAWholeRedrawDoes) {
  Screenful screen;
  ASSERT_TRUE(screen.Renderer()) << SDL_GetError();
  const Sprite backdrop = Picture::FromPixels(Numbered(600, 3, 0));
  constexpr Rect kAll{{-1000, -1000}, {1000, 1000}};
  int ground = 0, veil = 0, card = 0;
  // A sunburst that turns in steps; over it a dialog's veil and card, each a still, with translucent shapes between
  // them; glints that change every frame over those, and a leaf that falls over all.
  const auto draw = [&](Painter& painter, bool layered, int at) {
    const StillsFrame layers{painter, layered};
    layers.Begin(&ground, *backdrop);
    const auto turned = [&](float angle, const Rect& box, Color color) {
      const Transform outer = painter.GetStyle().toWorld;
      painter.SetStyle({.toWorld = outer * Transform::Of({}, angle, {1, 1}), .tint = kWhite, .clip = kAll});
      painter.RoundRect(box, 0, color);
      painter.SetStyle({.toWorld = outer, .tint = kWhite, .clip = kAll});
    };
    const auto rays = [&] { turned(2.0f * (at / 3), Rect::Around({}, {800, 800}), Color::Hex(0xffd040, 0.4f)); };
    const auto glints = [&] { turned(5.0f * at, Rect::Around({0, 300}, {80, 80}), Color::Hex(0xffffff, 0.5f)); };
    layered ? painter.Changing(rays) : rays();
    layers.Layer(&veil, [&] { painter.RoundRect(Rect::Around({}, {800, 1400}), 0, Color::Hex(0x000000, 0.5f)); });
    for (int row = 0; row < 4; ++row) {
      painter.RoundRect(Rect::Around({0, -300.0f + 200 * row}, {600, 160}), 30, Color::Hex(0x40a0f0, 0.6f), 8);
    }
    layers.Layer(&card, [&] {
      painter.RoundRect(Rect::Around({0, 100}, {500, 600}), 40, Color::Hex(0xf0e0c0, 0.9f), 6);
      painter.RoundRect(Rect::Around({0, 100}, {200, 200}), 20, kWhite, 2);
    });
    painter.RoundRect(Rect::Around({0, -200}, {560, 120}), 30, Color::Hex(0x30a040, 0.7f), 4);
    layered ? painter.Changing(glints) : glints();
    painter.RoundRect(Rect::Around({250, 400.0f - 2 * at}, {60, 30}), 12, Color::Hex(0xa04030, 0.8f), 4);
  };
  // Drawn into a picture of the window that is copied to it, and straight into a window that keeps its pixels.
  for (const bool windowKept : {false, true}) {
    double step = 0;
    screen.Replay(windowKept, 30, 12, draw, [&](Painter&, int at, const Painter::Counts& counts) {
      const double shaded = counts.shaded / (Screenful::kWidth * Screenful::kHeight);
      // A step: the backdrop's copy, the sunburst, one picture of the veil, the shapes and the card, and the glints
      // with the leaf, where the veil and the card drawn apart would shade the window twice; and into a window that
      // keeps its pixels, only the part that the sunburst turns over, most of the window but not all. A window that
      // does not keep them has the step drawn over those parts of its picture too, and a copy of that, so that the
      // frame after it draws the glints and the leaf, not the picture whole again.
      if (at % 3 == 0) {
        EXPECT_LE(counts.listed, 4) << windowKept << " " << at;
        EXPECT_LE(shaded, windowKept ? 2.3 : 3.3) << windowKept << " " << at;
        step = shaded;
      } else if (at % 3 == 1 && !windowKept) {
        EXPECT_LE(step + shaded, 4.4) << at;
      }
    });
  }
}

TEST(Painter, TakesAPartThatChangesByItselfAndHoldsStillAsStillSoThatAStepOverItShadesLittleMoreThanItChanges) {
  Screenful screen;
  ASSERT_TRUE(screen.Renderer()) << SDL_GetError();
  const Sprite backdrop = Picture::FromPixels(Numbered(600, 3, 0));
  constexpr Rect kAll{{-1000, -1000}, {1000, 1000}};
  int ground = 0, veil = 0, card = 0, badge = 0, sunburst = 0;
  // A page of cards with a badge on it that turns by itself, held still as a page under a pop-up's veil is; over the
  // veil a dim over all and a sunburst that takes a step every third frame, a card over that, and a leaf that falls
  // over them all a little every frame.
  const auto draw = [&](Painter& painter, bool layered, int at) {
    const StillsFrame layers{painter, layered};
    layers.Begin(&ground, *backdrop);
    const auto turned = [&](float angle, const Rect& box, Color color) {
      const Transform outer = painter.GetStyle().toWorld;
      painter.SetStyle({.toWorld = outer * Transform::Of({}, angle, {1, 1}), .tint = kWhite, .clip = kAll});
      painter.RoundRect(box, 0, color);
      painter.SetStyle({.toWorld = outer, .tint = kWhite, .clip = kAll});
    };
    const auto rows = [&](int from, int to) {
      for (int row = from; row < to; ++row) {
        painter.RoundRect(Rect::Around({0, -560.0f + 160 * row}, {700, 140}), 24, Color::Hex(0xf0e0c0, 0.9f), 6);
        for (int letter = 0; letter < 8; ++letter) {
          painter.Character(FontWeight::Bold, U'A' + letter, {-300.0f + 70 * letter, -560.0f + 160 * row}, 50, kBlack);
        }
      }
    };
    rows(0, 2);
    const auto held = [&] { turned(10, Rect::Around({200, -480}, {90, 90}), Color::Hex(0xffd040, 0.8f)); };
    layered ? painter.Changing(held, &badge, 1) : held();
    rows(2, 8);
    layers.Layer(&veil, [&] { painter.RoundRect(Rect::Around({}, {800, 1400}), 0, Color::Hex(0x000000, 0.5f)); });
    painter.RoundRect(Rect::Around({}, {1800, 2400}), 0, Color::Hex(0x102040, 0.6f));
    const auto rays = [&] { turned(2.0f * (at / 3), Rect::Around({0, 60}, {640, 640}), Color::Hex(0xffd040, 0.4f)); };
    layered ? painter.Changing(rays, &sunburst, 1 + at / 3) : rays();
    layers.Layer(&card, [&] {
      painter.RoundRect(Rect::Around({0, 60}, {420, 520}), 40, Color::Hex(0xf0e0c0, 0.9f), 6);
      painter.RoundRect(Rect::Around({0, 60}, {200, 200}), 20, kWhite, 2);
    });
    painter.RoundRect(Rect::Around({250, 400.0f - 2 * at}, {60, 30}), 12, Color::Hex(0xa04030, 0.8f), 4);
  };
  // Drawn into a picture of the window that is copied to it, and straight into a window that keeps its pixels, past
  // the second that the badge takes to count as held.
  for (const bool windowKept : {false, true}) {
    screen.Replay(windowKept, 90, 12, draw, [&](Painter&, int at, const Painter::Counts& counts) {
      const double shaded = counts.shaded / (Screenful::kWidth * Screenful::kHeight);
      // A step: one picture of all below the sunburst, the page, the badge, the veil and the dim among it, the
      // sunburst and the card, each over the part that the sunburst turns over; and in a window that does not keep its
      // pixels, a copy of its picture. Between two steps the leaf, and that copy.
      EXPECT_LE(shaded, at % 3 == 0 ? (windowKept ? 1.35 : 2.4) : (windowKept ? 0.05 : 1.1)) << windowKept << " " << at;
    });
  }
}

TEST(Painter, DrawsAHeldScreenAsOnePictureOnlyWhileWhatItHoldsStaysStill) {
  Screenful screen;
  ASSERT_TRUE(screen.Renderer()) << SDL_GetError();
  // A screen held under a pop-up's veil: its ground, rows of beads, and a list that changes by itself, held as the
  // screen is, on which a light turns for 8 frames and rests for 12, on a tween of its own that the hold leaves be.
  // Over the veil the pop-up's sunburst takes a step every third frame under its card.
  Node& page = Scene::Root().Add("page");
  page.Add<Shape>("ground", ShapeStyle{.fill = Color::Hex(0x305040)}).SetSize({800, 1400});
  for (int row = 0; row < 4; ++row) page.Add<Beads>("beads").SetPosition({0, -900.0f + 220 * row});
  Node& list = page.Add("list");
  auto& motion = list.AddComponent<Restless>();
  list.Add<Beads>("rows").SetPosition({0, -200});
  // Its tags become pictures of their own, a few a frame, as the hold begins: a change of what they draw, not of what
  // they show.
  for (int tag = 0; tag < 12; ++tag) {
    list.Add<Shape>("tag", ShapeStyle{.fill = Color::Hex(0xe06040), .radius = 12})
        .SetSize({40, 40})
        .SetPosition({-275.0f + 50 * tag, 0});
  }
  Node& light = list.Add<Shape>("light", ShapeStyle{.fill = kWhite.WithAlpha(0.7f), .radius = 8});
  light.SetSize({50, 50}).SetPosition({150, 100});
  page.Add<Beads>("over").SetPosition({0, 200});
  Node& veil = Scene::Root().Add<Shape>("veil", ShapeStyle{.fill = Color::Hex(0x000000, 0.7f)}).SetSize({800, 1400});
  Node& pop = Scene::Root().Add("pop");
  Node& rays = pop.Add<Shape>("rays", ShapeStyle{.fill = Color::Hex(0xffd040, 0.4f)}).SetSize({500, 500});
  rays.AddComponent<Restless>();
  pop.Add<Shape>("card", ShapeStyle{.fill = Color::Hex(0xf0e0c0, 0.9f), .radius = 40}).SetSize({400, 300});
  constexpr double kWindow = double{Screenful::kWidth} * Screenful::kHeight;
  constexpr int kWarm = 60, kFrames = 60;
  // Windows shaded a frame, on average, with the light still or turning, and whether the list is then drawn as
  // changing.
  const auto shading = [&](bool windowKept, bool turns) {
    const Screenful::Drawing draw = [&](Painter& painter, bool layered, int at) {
      for (Node* node : {&page, &veil, &pop}) node->SetStill(layered);
      motion.SetEnabled(!layered);
      light.SetRotation(turns ? 6.0f * std::min(at % 20, 8) + 48.0f * (at / 20) : 0);
      rays.SetRotation(2.0f * (at / 3));
      painter.BeginFrame();
      Scene::Draw(painter);
    };
    double shaded = 0;
    bool stirs = false;
    screen.Replay(windowKept, kWarm, kFrames, draw, [&](Painter& painter, int, const Painter::Counts& counts) {
      shaded += counts.shaded / kWindow;
      stirs = motion.Stirred();
    });
    return std::pair{shaded / kFrames, stirs};
  };
  for (const bool windowKept : {false, true}) {
    // Held still, the screen and the veil are one picture under the sunburst's steps. The light costs little more
    // than its own pixels, drawn as a part that changes by itself between pictures of the screen; and in a window that
    // does not keep its pixels, a copy of the window's picture at each of its frames between two steps, about 0.3
    // windows. Were the screen kept as one picture, it would be made again at each of the light's rests: 0.27 and
    // 0.66 windows more.
    const auto [still, held] = shading(windowKept, false);
    const auto [turning, stirred] = shading(windowKept, true);
    EXPECT_FALSE(held) << windowKept;
    EXPECT_TRUE(stirred) << windowKept;
    EXPECT_LE(still, windowKept ? 0.45 : 0.8) << windowKept;
    EXPECT_LE(turning - still, windowKept ? 0.05 : 0.4) << windowKept;
  }
  for (Node* node : {&page, &veil, &pop}) node->Destroy();
}

TEST(Painter, DrawsAMovingLayerFromPicturesOfItsLooksShiftedByWholePixels) {
  Screenful screen;
  ASSERT_TRUE(screen.Renderer()) << SDL_GetError();
  Painter painter(screen.Renderer());
  const Sprite photo = Picture::FromPixels(Numbered(3, 2, 0));
  // A tilted card off the pixel grid, with a soft shadow, a photo and a letter, as the home page's floats. It starts at
  // its origin, which the layer shows on the nearest whole pixel.
  const auto card = [&](float scale) {
    painter.Image(*photo, {{}, {2, 2}});
    painter.RoundRect(Rect::Around({0, -8}, {300, 200}), 24, Color::Hex(0x102040, 0.3f), 20);
    painter.RoundRect(Rect::Around({}, {300, 200}), 24, kWhite);
    painter.Image(*photo, Rect::Around({0, 10}, {260, 150}));
    painter.Character(FontWeight::Bold, U'A', {-20, -90}, 40 * scale, Color::Hex(0x253250));
  };
  const Transform toWindow = Screen::WorldToWindow();
  // `pixels` across the window from a place off the grid, or snapped to the nearest whole pixel.
  const auto place = [&](float pixels, bool snapped = false) {
    const Vec2 at = toWindow.Point({-40.6f, 100.2f}) + Vec2{pixels + 0.3f, 0};
    return toWindow.Inverse().Point(snapped ? Vec2{std::round(at.x), std::round(at.y)} : at);
  };
  int owner = 0;
  const auto frame = [&](bool moving, Vec2 at, float scale = 1) {
    painter.BeginFrame();
    painter.SetStyle(
        {.toWorld = Transform::Of(at, 4, {scale, scale}), .tint = kWhite, .clip = {{-1000, -1000}, {1000, 1000}}});
    if (moving) {
      painter.Moving(&owner, 0, [&] { card(scale); });
    } else {
      card(scale);
    }
    painter.Present(Color::Hex(0x40a0e0), /*always=*/true);
    painter.EndFrame();
    return std::pair{painter.TakeCounts().triangles, screen.Pixels()};
  };

  const auto [drawnTriangles, drawn] = frame(false, place(7, /*snapped=*/true));
  EXPECT_GT(drawnTriangles, 20);
  // Drawn as it is the first time; the second time, wherever it is, from a picture of it.
  EXPECT_EQ(frame(true, place(2)).first, drawnTriangles);
  frame(true, place(4.4f));
  const auto [movedTriangles, moved] = frame(true, place(6.6f));
  EXPECT_EQ(movedTriangles, 2);
  // As the card drawn where its origin lies on the nearest whole pixel.
  EXPECT_LE(LargestDifference(drawn, moved), 2);

  // Each look of a breath gets a picture of its own, one every few frames, which it keeps while it comes back. The
  // first breath puts the letter's larger glyphs on a page, after which the pictures are made again.
  for (const float scale : {1.02f, 1.04f}) EXPECT_GT(frame(true, place(2), scale).first, 20) << scale;
  for (int breath = 0; breath < 10; ++breath) {
    for (const float scale : {1.0f, 1.02f, 1.04f}) frame(true, place(2), scale);
  }
  for (int breath = 0; breath < 3; ++breath) {
    for (const float scale : {1.0f, 1.02f, 1.04f}) EXPECT_EQ(frame(true, place(2), scale).first, 2) << scale;
  }
  const auto swollen = frame(true, place(2), 1.04f).second;
  EXPECT_LE(LargestDifference(frame(false, place(2, /*snapped=*/true), 1.04f).second, swollen), 2);
}

TEST(Painter, DrawsTheStillsAboveTheBackdropIntoItAndAgainOnlyAroundWhatMovesUnderThem) {
  Screenful screen;
  ASSERT_TRUE(screen.Renderer()) << SDL_GetError();
  Painter painter(screen.Renderer());
  // Wider than a page takes, an opaque picture of its own, as a landscape is.
  const Sprite backdrop = Picture::FromPixels(Numbered(600, 3, 0));
  int ground = 0, bar = 0, badge = 0;
  const auto frame = [&](bool stills, std::vector<Vec2> leaves) {
    const StillsFrame layers{painter, stills};
    layers.Begin(&ground, *backdrop);
    // Leaves that fall, and a card that stays clear of the stills above.
    for (const Vec2 leaf : leaves) painter.RoundRect(Rect::Around(leaf, {60, 30}), 12, Color::Hex(0x30a040, 0.8f), 4);
    painter.RoundRect(Rect::Around({0, -100}, {300, 200}), 20, kWhite);
    layers.Layer(&bar, [&] {
      painter.RoundRect(Rect::Around({0, 560}, {700, 160}), 30, Color::Hex(0x102040, 0.5f), 20);
    });
    layers.Layer(&badge, [&] { painter.Character(FontWeight::Bold, U'A', {-300, -500}, 60, kWhite); });
    const Painter::Counts counts = layers.Send();
    return std::tuple{counts.batches, counts.triangles, screen.Pixels()};
  };

  const struct {
    const char* what;
    std::vector<Vec2> leaves;
    int batches;
  } cases[] = {
      {"clear of the stills: the backdrop with them drawn in, and one batch of shapes", {{-200, 200}}, 2},
      {"under the bar: the backdrop and the bar again around the leaf", {{0, 560}}, 4},
      {"half under it", {{100, 470}}, 4},
      {"two that overlap under it: one part around both", {{-250, 560}, {-220, 575}}, 4},
      {"and one apart: a part of its own, each drawn once", {{-250, 560}, {-220, 575}, {250, 540}}, 4},
      {"clear of them again", {{200, 0}}, 2},
  };
  std::vector<std::vector<uint32_t>> drawn;
  for (const auto& each : cases) drawn.push_back(std::get<2>(frame(false, each.leaves)));
  for (int warm = 0; warm < 3; ++warm) frame(true, cases[0].leaves);
  std::vector<int> triangles;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto [batches, count, composed] = frame(true, cases[i].leaves);
    triangles.push_back(count);
    EXPECT_EQ(batches, cases[i].batches) << cases[i].what;
    EXPECT_LE(LargestDifference(drawn[i], composed), 2) << cases[i].what;
  }
  // A second leaf that overlaps the first adds only its own triangles; a third far from them adds a part of the
  // backdrop and one of the bar as well, not one box over them all with the bar between, and the backdrop's copy
  // around them is cut into three boxes more.
  EXPECT_EQ((triangles[4] - triangles[3]) - (triangles[3] - triangles[1]), 4 + 6);
}

TEST(Painter, DrawsNothingAgainAroundWhatMovesWhereAnOpaqueBoxOfAStillAboveHidesIt) {
  Screenful screen;
  ASSERT_TRUE(screen.Renderer()) << SDL_GetError();
  Painter painter(screen.Renderer());
  const Sprite backdrop = Picture::FromPixels(Numbered(600, 3, 0));
  int ground = 0, dialog = 0;
  // A card that floats under a dialog, whose body hides it but for the edge of its frame.
  const auto frame = [&](bool stills, Vec2 card) {
    const StillsFrame layers{painter, stills};
    layers.Begin(&ground, *backdrop);
    painter.RoundRect(Rect::Around(card, {200, 140}), 16, Color::Hex(0xf0e0c0));
    layers.Layer(&dialog, [&] {
      painter.RoundRect(Rect::Around({}, {640, 820}), 40, Color::Hex(0x102040, 0.6f), 20);
      painter.RoundRect(Rect::Around({}, {560, 700}), 24, Color::Hex(0xfff6e8));
    });
    const Painter::Counts counts = layers.Send();
    return std::pair{counts.batches, screen.Pixels()};
  };

  const struct {
    const char* what;
    Vec2 card;
    int batches;
  } cases[] = {
      {"hidden by the body: the backdrop with the dialog drawn in, and nothing else", {0, 10}, 1},
      {"and moved, still hidden", {0, -20}, 1},
      {"reaching past the body: the backdrop and the dialog again around it", {0, 320}, 4},
  };
  std::vector<std::vector<uint32_t>> drawn;
  for (const auto& each : cases) drawn.push_back(frame(false, each.card).second);
  for (int warm = 0; warm < 3; ++warm) frame(true, cases[0].card);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto [sent, composed] = frame(true, cases[i].card);
    EXPECT_EQ(sent, cases[i].batches) << cases[i].what;
    EXPECT_LE(LargestDifference(drawn[i], composed), 2) << cases[i].what;
  }
}

TEST(Painter, SendsTheBackdropAheadOfAFrameInMotionAndDrawsOnItAsItWouldHaveWithout) {
  Screenful screen;
  ASSERT_TRUE(screen.Renderer()) << SDL_GetError();
  Painter painter(screen.Renderer());
  const Sprite backdrop = Picture::FromPixels(Numbered(600, 3, 0));
  int ground = 0, bar = 0;
  const auto frame = [&](bool ahead, bool stills, Vec2 leafAt, float barAlpha = 0.5f, bool withBackdrop = true) {
    const StillsFrame layers{painter, stills};
    if (ahead) painter.SendBackdropAhead();
    painter.BeginFrame();
    painter.SetStyle({.tint = kWhite, .clip = {{-1000, -1000}, {1000, 1000}}});
    if (withBackdrop) layers.Layer(&ground, [&] { painter.Image(*backdrop, Rect::Around({}, {800, 1400})); });
    painter.RoundRect(Rect::Around(leafAt, {60, 30}), 12, Color::Hex(0x30a040, 0.8f), 4);
    layers.Layer(&bar, [&] {
      painter.RoundRect(Rect::Around({0, 560}, {700, 160}), 30, Color::Hex(0x102040, barAlpha), 20);
    });
    painter.Present(kBlack);
    painter.EndFrame();
    return std::pair{painter.TakeCounts().triangles, screen.Pixels()};
  };

  const struct {
    const char* what;
    Vec2 leafAt;
    float barAlpha;
    bool withBackdrop;
  } cases[] = {
      {"a leaf falling clear of the bar", {-200, 200}, 0.5f, true},
      {"and under it", {0, 560}, 0.5f, true},
      {"the bar darkened, on the copy made again", {0, 540}, 0.7f, true},
      {"the backdrop goes: nothing of the copy sent ahead stays", {100, 400}, 0.7f, false},
      {"it comes back", {100, 300}, 0.7f, true},
  };
  for (const auto& each : cases) {
    const auto drawnApart = frame(false, false, each.leafAt, each.barAlpha, each.withBackdrop).second;
    // A frame in motion follows one that was sent; the copy, stills that have held, and it is made by then.
    const Vec2 before = each.leafAt + Vec2{1, 0};
    for (int warm = 0; warm < 3; ++warm) frame(false, true, before, each.barAlpha, each.withBackdrop);
    frame(false, true, each.leafAt, each.barAlpha, each.withBackdrop);
    frame(false, true, before, each.barAlpha, each.withBackdrop);
    const int plainTriangles = frame(false, true, each.leafAt, each.barAlpha, each.withBackdrop).first;
    frame(false, true, before, each.barAlpha, each.withBackdrop);
    const auto [triangles, ahead] = frame(true, true, each.leafAt, each.barAlpha, each.withBackdrop);
    EXPECT_LE(LargestDifference(drawnApart, ahead), 2) << each.what;
    // The copy is sent once, ahead or in the frame.
    EXPECT_EQ(triangles, plainTriangles) << each.what;
  }
  // The bar changes in the very frame that the copy was sent ahead for: the frame is drawn over it as without.
  const auto drawnApart = frame(false, false, {0, 500}, 0.9f).second;
  frame(false, true, {0, 501}, 0.7f);
  frame(false, true, {0, 502}, 0.7f);
  EXPECT_LE(LargestDifference(drawnApart, frame(true, true, {0, 500}, 0.9f).second), 2);
}

TEST(Painter, DrawsAFrameThatChangesALittleOverJustThosePixelsAndShowsItAsAWholeOneWould) {
  Screenful screen;
  ASSERT_TRUE(screen.Renderer()) << SDL_GetError();
  const Sprite backdrop = Picture::FromPixels(Numbered(600, 3, 0));
  // Into a picture of the window that is copied to it, and straight into a window that keeps its pixels.
  for (const bool windowKept : {false, true}) {
    Painter painter(screen.Renderer());
    const auto frame = [&](Vec2 leaf, Vec2 hole, bool always) {
      painter.BeginFrame();
      painter.SetStyle({.tint = kWhite, .clip = {{-1000, -1000}, {1000, 1000}}});
      painter.Image(*backdrop, Rect::Around({}, {800, 1400}));
      painter.RoundRect(Rect::Around({0, -100}, {300, 200}), 20, kWhite);
      painter.RoundRect(Rect::Around(leaf, {60, 30}), 12, Color::Hex(0x30a040, 0.8f), 4);
      // A veil with a hole in it, as a guide's, and a leaf that falls over it.
      painter.WithHoles(
          [&] {
            painter.RoundRect(Rect::Around({}, {800, 1400}), 0, Color::Hex(0x101830, 0.7f));
          },
          [&] {
            painter.RoundRect(Rect::Around(hole, {120, 120}), 30, kWhite);
          });
      painter.RoundRect(Rect::Around(-leaf, {60, 30}), 12, Color::Hex(0xa04030, 0.8f), 4);
      const bool sent = painter.Present(kBlack, always);
      painter.EndFrame();
      const auto pixels = screen.Pixels();
      if (sent) SDL_RenderPresent(screen.Renderer());
      const Painter::Counts counts = painter.TakeCounts();
      return std::tuple{sent, counts.pixels / (Screenful::kWidth * Screenful::kHeight), pixels, counts.listed,
                        counts.batches};
    };

    const struct {
      const char* what;
      Vec2 leaf, hole;
      bool sent;
      double mostDrawn;
    } cases[] = {
        {"the leaves fall a little", {-200, 201}, {100, 300}, true, 0.05},
        {"the same frame again", {-200, 201}, {100, 300}, false, 0},
        {"they fall on, over the card", {-60, 20}, {100, 300}, true, 0.05},
        {"the hole moves", {-60, 20}, {110, 290}, true, 0.1},
        {"both, far apart", {-200, 400}, {100, 300}, true, 0.15},
        {"a leaf falls off the window", {-200, 690}, {100, 300}, true, 0.1},
    };
    std::vector<std::vector<uint32_t>> whole;
    std::vector<int> listed;
    for (const auto& each : cases) {
      const auto [sent, drawn, pixels, batches, calls] = frame(each.leaf, each.hole, true);
      whole.push_back(pixels);
      listed.push_back(batches);
    }
    for (int warm = 0; warm < 3; ++warm) frame({-200, 200}, {100, 300}, false);
    painter.SetWindowKept(windowKept);
    for (size_t i = 0; i < std::size(cases); ++i) {
      const auto [sent, drawn, pixels, batches, calls] = frame(cases[i].leaf, cases[i].hole, false);
      EXPECT_EQ(sent, cases[i].sent) << cases[i].what << windowKept;
      EXPECT_LE(drawn, cases[i].mostDrawn) << cases[i].what << windowKept;
      if (!sent) continue;
      EXPECT_LE(LargestDifference(whole[i], pixels), 2) << cases[i].what << windowKept;
      // Its batches are the frame's, however many parts they went to.
      EXPECT_EQ(batches, listed[i]) << cases[i].what << windowKept;
      // Each is sent once, cut to the parts, and the picture of the window once over it; a sheet whose holes moved is
      // drawn again as well.
      const Vec2 holeBefore = i == 0 ? Vec2{100, 300} : cases[i - 1].hole;
      if (cases[i].hole == holeBefore) EXPECT_LE(calls, batches + (windowKept ? 0 : 1)) << cases[i].what << windowKept;
    }
    if (!windowKept) continue;
    // What the parts leave out is the window's own, with no copy over it.
    screen.Clear(0xff0000);
    const auto pixels = std::get<2>(frame(cases[0].leaf, cases[0].hole, false));
    EXPECT_EQ(pixels.front(), 0xff0000ffu);
    EXPECT_GT(LargestDifference(whole[0], pixels), 100);
    // A window that may have lost them is drawn whole; once it keeps them again, it is drawn over again.
    painter.SetWindowKept(false);
    EXPECT_LE(LargestDifference(whole[2], std::get<2>(frame(cases[2].leaf, cases[2].hole, false))), 2);
    painter.SetWindowKept(true);
    EXPECT_LE(LargestDifference(whole[0], std::get<2>(frame(cases[0].leaf, cases[0].hole, false))), 2);
  }
}

TEST(Painter, ClearsNoPartOfAFrameDrawnInPartsWhereTheBackdropsCopySetsEachOfItsPixels) {
  Screenful screen;
  ASSERT_TRUE(screen.Renderer()) << SDL_GetError();
  const Sprite backdrop = Picture::FromPixels(Numbered(600, 3, 0));
  int ground = 0, bar = 0;
  // A leaf that falls over the backdrop, under a bar: both stills with the backdrop, or not.
  const auto frame = [&](Painter& painter, bool stills, float fallen, bool always) {
    const StillsFrame layers{painter, stills};
    layers.Begin(&ground, *backdrop);
    painter.RoundRect(Rect::Around({-200, 200 - fallen}, {60, 30}), 12, Color::Hex(0x30a040, 0.8f), 4);
    layers.Layer(&bar, [&] {
      painter.RoundRect(Rect::Around({0, 560}, {700, 160}), 30, Color::Hex(0x102040, 0.5f), 20);
    });
    const bool sent = painter.Present(kBlack, always);
    painter.EndFrame();
    const auto pixels = screen.Pixels();
    if (sent) SDL_RenderPresent(screen.Renderer());
    return std::pair{painter.TakeCounts(), pixels};
  };
  const double window = Screenful::kWidth * Screenful::kHeight;
  for (const bool windowKept : {false, true}) {
    for (const bool stills : {true, false}) {
      Painter whole(screen.Renderer()), painter(screen.Renderer());
      const std::vector<uint32_t> expected = frame(whole, stills, 3, true).second;
      for (int warm = 0; warm < 4; ++warm) frame(painter, stills, 0, false);
      painter.SetWindowKept(windowKept);
      frame(painter, stills, 1, false);
      const auto [counts, pixels] = frame(painter, stills, 3, false);
      ASSERT_LT(counts.pixels / window, 0.1) << windowKept << stills;
      EXPECT_LE(LargestDifference(expected, pixels), 2) << windowKept << stills;
      // The backdrop's copy goes first, blending none; a backdrop drawn as shapes is cleared under.
      if (stills) EXPECT_EQ(counts.cleared, 0) << windowKept;
      if (!stills) EXPECT_EQ(counts.cleared, counts.pixels) << windowKept;
    }
  }
}

TEST(Painter, DrawsAFrameOverLittleMoreThanWhatChangesWhereChangesLieAslantOrAllOverTheWindow) {
  Screenful screen;
  ASSERT_TRUE(screen.Renderer()) << SDL_GetError();
  const Sprite backdrop = Picture::FromPixels(Numbered(600, 3, 0));
  // A line drawn aslant from a letter to the finger, as a trace draws it, and leaves drifting all over the window.
  const auto frame = [&](Painter& painter, Vec2 finger, float drift, bool always) {
    painter.BeginFrame();
    painter.SetStyle({.tint = kWhite, .clip = {{-1000, -1000}, {1000, 1000}}});
    painter.Image(*backdrop, Rect::Around({}, {800, 1400}));
    painter.RoundRect(Rect::Around({0, -100}, {300, 200}), 20, kWhite);
    painter.Segment({-180, 260}, finger, 24, Color::Hex(0x30a040, 0.9f));
    for (int leaf = 0; leaf < 16; ++leaf) {
      const Vec2 at{-320.0f + 150.0f * static_cast<float>(leaf % 5), -560.0f + 280.0f * static_cast<float>(leaf / 5)};
      painter.RoundRect(Rect::Around(at + Vec2{drift, drift * 0.5f}, {30, 30}), 15, Color::Hex(0xa04030, 0.8f), 2);
    }
    const bool sent = painter.Present(kBlack, always);
    painter.EndFrame();
    const auto pixels = screen.Pixels();
    if (sent) SDL_RenderPresent(screen.Renderer());
    return std::pair{painter.TakeCounts().pixels / (Screenful::kWidth * Screenful::kHeight), pixels};
  };

  const struct {
    const char* what;
    Vec2 finger;
    float drift;
    bool windowKept;
    double mostDrawn;
  } cases[] = {
      {"the line's end moves", {200, -240}, 0, false, 0.1},
      {"the line's end moves, in a window that keeps its pixels", {200, -240}, 0, true, 0.1},
      {"and the leaves drift", {206, -250}, 1.5f, true, 0.13},
  };
  for (const auto& each : cases) {
    Painter whole(screen.Renderer());
    const std::vector<uint32_t> expected = frame(whole, each.finger, each.drift, true).second;
    Painter painter(screen.Renderer());
    for (int warm = 0; warm < 3; ++warm) frame(painter, {190, -230.0f - static_cast<float>(warm)}, 0, false);
    painter.SetWindowKept(each.windowKept);
    frame(painter, {190, -230}, 0, false);
    const auto [drawn, pixels] = frame(painter, each.finger, each.drift, false);
    // Drawn over the boxes around the changes joined, it would be more than a fifth of the window.
    EXPECT_LE(drawn, each.mostDrawn) << each.what;
    EXPECT_LE(LargestDifference(expected, pixels), 2) << each.what;
  }
}

TEST(Painter, CoversEveryPixelOfTheChangedBoxesInAFewPartsThatDoNotOverlap) {
  using engine::painting::Covering;
  constexpr int kWidth = 540, kHeight = 960;
  const Rect window{{}, {kWidth, kHeight}};
  // The boxes of the triangles of a frame, as a trace draws them.
  std::vector<Rect> tiles, line, leaves, scattered;
  for (int i = 0; i < 40; ++i) {
    // The tiles of one rounded box, overlapping, one after the other.
    const float x = 200 + static_cast<float>(i % 4) * 7, y = 300 + static_cast<float>(i / 4) * 5;
    tiles.push_back({{x, y}, {x + 30, y + 24}});
  }
  for (int band = 0; band < 24; ++band) {
    // A line aslant, its boxes a band each.
    const float top = 100 + static_cast<float>(band) * 24;
    line.push_back({{40 + static_cast<float>(band) * 18, top}, {90 + static_cast<float>(band) * 18, top + 24}});
  }
  for (int leaf = 0; leaf < 30; ++leaf) {
    const Vec2 at{static_cast<float>(leaf * 97 % 500), static_cast<float>(leaf * 211 % 900)};
    leaves.push_back({at, at + Vec2{34, 34}});
  }
  uint32_t seed = 7;
  const auto next = [&](uint32_t below) { return ((seed = seed * 1664525 + 1013904223) >> 8) % below; };
  for (int i = 0; i < 300; ++i) {
    const Vec2 at{static_cast<float>(next(560)) - 10, static_cast<float>(next(980)) - 10};
    scattered.push_back({at, at + Vec2{1.0f + static_cast<float>(next(90)), 1.0f + static_cast<float>(next(60))}});
  }
  std::vector<Rect> everything = tiles;
  for (const auto* more : {&line, &leaves, &scattered}) everything.insert(everything.end(), more->begin(), more->end());
  const struct {
    const char* what;
    std::vector<Rect> boxes;
    size_t most;
  } cases[] = {
      {"a rounded box's tiles", tiles, 24},
      {"a line aslant", line, 24},
      {"leaves", leaves, 24},
      {"leaves, in six parts", leaves, 6},
      {"boxes reaching out of the window", scattered, 24},
      {"all of them at once", everything, 24},
      {"the same box twice", {tiles[0], tiles[0]}, 24},
  };
  for (const auto& each : cases) {
    const std::vector<Rect> parts = Covering(each.boxes, window, each.most, engine::painting::kLeastSavedByAPart);
    EXPECT_LE(parts.size(), each.most) << each.what;
    std::vector<int> covered(kWidth * kHeight, 0);
    for (const Rect& part : parts) {
      for (int y = static_cast<int>(part.min.y); y < static_cast<int>(part.max.y); ++y) {
        for (int x = static_cast<int>(part.min.x); x < static_cast<int>(part.max.x); ++x) ++covered[y * kWidth + x];
      }
    }
    EXPECT_EQ(std::ranges::count_if(covered, [](int times) { return times > 1; }), 0) << each.what << ": overlap";
    size_t missed = 0;
    for (const Rect& box : each.boxes) {
      const Rect inside = box.Intersection(window);
      for (int y = static_cast<int>(inside.min.y); y < static_cast<int>(inside.max.y); ++y) {
        for (int x = static_cast<int>(inside.min.x); x < static_cast<int>(inside.max.x); ++x) {
          missed += covered[y * kWidth + x] == 0 ? 1 : 0;
        }
      }
    }
    EXPECT_EQ(missed, 0u) << each.what;
  }
}

}  // namespace

/// A long session as the game draws it, frame by frame: levels whose boards are kept as pictures of their tiles, win
/// pop-ups that grow with their text, screens that open with pictures of their own and let go of them when they close,
/// and backdrops, more than the pages hold, that the game's resources keep for as long as it runs.
TEST(Atlas, ALongSessionKeepsWithinItsPagesAndDrawsFromNoSpaceItGaveBack) {
  Screenful screen;
  ASSERT_TRUE(screen.Renderer()) << SDL_GetError();
  SDL_Renderer* renderer = screen.Renderer();
  Painter painter(renderer);
  const Rect everywhere{{-1000, -1000}, {1000, 1000}};
  const auto pattern = [](int side, int seed) {
    Pixels pixels{side, side};
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) {
        pixels.rgba.insert(pixels.rgba.end(), {static_cast<uint8_t>(seed * 37 + x), static_cast<uint8_t>(seed * 11 + y),
                                               static_cast<uint8_t>((x ^ y) + seed), 255});
      }
    }
    return Picture::FromPixels(std::move(pixels));
  };
  std::vector<Sprite> backdrops;
  for (int theme = 0; theme < 80; ++theme) backdrops.push_back(pattern(400, theme));
  size_t fullest = 0;
  const auto frame = [&](const std::function<void()>& draw) {
    painter.Store().Pages().Trim();
    draw();
    painter.Flush();
    painter.EndFrame();
    SDL_RenderFlush(renderer);
    fullest = std::max(fullest, painter.Store().Pages().PageCount());
  };
  const auto text = [&](std::string_view line, Vec2 pen, float size) {
    for (char character : line) {
      painter.Character(FontWeight::Bold, static_cast<unsigned char>(character), pen, size, kWhite);
      pen.x += Font::Advance(FontWeight::Bold, static_cast<unsigned char>(character), 0) * size;
    }
  };
  const auto picture = [&](const Picture& picture, Vec2 at) {
    // As large as it is, but only a corner of it shows.
    painter.SetStyle({.tint = kWhite, .clip = Rect::Around(at, {60, 60})});
    painter.Image(picture, Rect::Around(at, picture.Size() / Screen::ScaleFactor()));
    painter.SetStyle({.tint = kWhite, .clip = everywhere});
  };
  int tiles[16];
  const auto board = [&](int level) {
    picture(*backdrops[level / 3 % backdrops.size()], {0, -300});
    for (int& tile : tiles) {
      const int at = static_cast<int>(&tile - tiles);
      const char letter = static_cast<char>('A' + (level * 7 + at * 3) % 26);
      const Rect box = Rect::Around({(at % 4 - 1.5f) * 90 + level % 9, (at / 4) * 90.0f + 100 - level % 5}, {80, 80});
      painter.Kept(&tile, std::string(1, letter), box.Grown(2), [&] {
        painter.RoundRect(box, 12, Color::Hex(0xf8f4ee));
        text(std::string(1, letter), box.Center() - Vec2{20, 20}, 56);
      });
    }
    text(fmt::format("{}", level * 17), {-400, 800}, 40);
  };
  const auto popup = [&](float grown, std::string_view title) {
    painter.RoundRect(Rect::Around({}, Vec2{500, 200} * grown), 40 * grown, Color::Hex(0x3366aa), 6);
    text(title, Vec2{-250, 100} * grown, 70 * grown);
  };
  // A moment at the start, drawn again at the end from whatever the atlas holds then.
  const auto probe = [&] {
    std::vector<uint32_t> pixels;
    for (int again = 0; again < 3; ++again) {
      screen.Clear(0x40a0e0);
      frame([&] {
        board(0);
        popup(1, "Probe 0123");
      });
      pixels = screen.Pixels();
    }
    return pixels;
  };
  painter.SetStyle({.tint = kWhite, .clip = everywhere});
  const std::vector<uint32_t> first = probe();

  // Every backdrop comes back twice and more, and every screen five times.
  constexpr int kLevels = 600, kScreens = 30;
  int64_t uploadsAtHalf = 0;
  for (int level = 1; level <= kLevels; ++level) {
    // The board's tiles become pictures, four a frame, and the pop-up grows over it.
    for (int still = 0; still < 2; ++still) frame([&] { board(level); });
    for (int grow = 1; grow <= 5; ++grow) {
      frame([&] {
        board(level);
        popup(0.5f + 0.1f * static_cast<float>(grow), "Excellent");
      });
    }
    if (level % 4 == 0) {
      const int opened = level / 4 % kScreens;
      std::vector<Sprite> pictures;
      for (int part = 0; part < 4; ++part) pictures.push_back(pattern(60 + 90 * part, 1000 + 10 * opened + part));
      for (int grow = 1; grow <= 5; ++grow) {
        frame([&] {
          popup(0.5f + 0.1f * static_cast<float>(grow), fmt::format("Screen {}", opened));
          for (const Sprite& shown : pictures) picture(*shown, {0, -100});
        });
      }
    }
    if (level == kLevels / 2) uploadsAtHalf = painter.Store().Pages().Count().uploads;
  }
  const Atlas::Counts counts = painter.Store().Pages().Count();
  EXPECT_LE(fullest, Atlas::kPages);
  EXPECT_LE(counts.largestPages, Atlas::kPages);
  const double uploadsPerLevel = static_cast<double>(counts.uploads - uploadsAtHalf) / (kLevels / 2);
  EXPECT_LT(uploadsPerLevel, 10) << counts.uploads << " in all";
  fmt::print("pages {}, uploads a level {:.1f}, taken back {}, drawn onto pages {}\n", counts.pages, uploadsPerLevel,
             counts.takenBack, counts.reserved);
  EXPECT_LE(LargestDifference(probe(), first), 2);
}

TEST(Atlas, LetsGoOfAPageOpenedForOneFrameOnceWhatItHoldsIsNoLongerDrawn) {
  Canvas canvas;
  const Pixels large = Numbered(Atlas::kLargestSide, Atlas::kLargestSide, 0);
  // Every picture stays held, as a screen's do while it is open, but only those on the kept pages are still drawn.
  std::vector<Atlas::Lease> held;
  while (canvas.Pages().PageCount() <= Atlas::kPages) held.push_back(canvas.Pages().Put(large, 0));
  const Atlas::Lease& quiet = held.back();
  for (int frame = 0; frame < 600 && canvas.Pages().PageCount() > Atlas::kPages; ++frame) {
    for (const auto& region : held) {
      if (region != quiet) ASSERT_TRUE(region->Use());
    }
    canvas.Pages().Trim();
  }
  EXPECT_EQ(canvas.Pages().PageCount(), Atlas::kPages);
  EXPECT_FALSE(quiet->Use()) << "its holder puts it again when it is next drawn";
  for (const auto& region : held) {
    if (region != quiet) EXPECT_TRUE(region->Use());
  }
}

TEST(Atlas, OpensAPagePastTheFullOnesNoLargerThanWhatAskedForItNeeds) {
  // A tall picture takes the smallest page; one as large as a page takes, with its edge, one of the next side but only
  // as tall as itself below the white block.
  const struct {
    Pixels pixels;
    int side, height;
  } cases[] = {{Numbered(60, 300, 50), 512, 512},
               {Numbered(Atlas::kLargestSide, Atlas::kLargestSide, 70), 1024, Atlas::kLargestSide + 2 * 2 + 4}};
  Canvas canvas;
  for (const auto& [asked, side, tall] : cases) {
    // What the case before held is given back, and its page past the full one goes.
    canvas.Pages().Trim();
    const Pixels large = Numbered(Atlas::kLargestSide, Atlas::kLargestSide, 0);
    // Held and drawn in this frame, as the pictures of a screen that opens, until no room is left for the one asked.
    std::vector<Atlas::Lease> held;
    const auto drawn = [&] {
      for (const auto& region : held) ASSERT_TRUE(region->Use());
    };
    for (const Pixels& pixels : {large, Numbered(Atlas::kLargestSide, 320, 0)}) {
      while (canvas.Pages().PageCount() < Atlas::kPages + 1) held.push_back(canvas.Pages().Put(pixels, 0));
      held.pop_back();
      canvas.Pages().Trim();
      drawn();
    }
    const int64_t fullPages = AtlasPageBytes();
    const Atlas::Lease placed = canvas.Pages().Put(asked, 2);
    ASSERT_TRUE(placed) << side;
    ASSERT_EQ(canvas.Pages().PageCount(), Atlas::kPages + 1) << side;
    EXPECT_EQ(AtlasPageBytes() - fullPages, int64_t{4} * side * tall);

    // Its pixels lie where its corners say on a page of that size, and the page is white where every page is.
    int width = 0, height = 0;
    SDL_QueryTexture(placed->page, nullptr, nullptr, &width, &height);
    ASSERT_EQ(width, side);
    ASSERT_EQ(height, tall);
    SDL_SetTextureBlendMode(placed->page, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(placed->page, SDL_ScaleModeNearest);
    const SDL_Rect own{0, 0, width, height};
    SDL_RenderCopy(canvas.Renderer(), placed->page, nullptr, &own);
    const int x = static_cast<int>(std::lround(placed->uv.min.x * width)),
              y = static_cast<int>(std::lround(placed->uv.min.y * height));
    EXPECT_EQ(std::lround(placed->uv.max.x * width) - x, asked.width);
    EXPECT_EQ(std::lround(placed->uv.max.y * height) - y, asked.height);
    const int right = asked.width - 1, bottom = asked.height - 1;
    for (const auto& [dx, dy] : {std::pair{0, 0}, {right, 0}, {0, bottom}, {right, bottom}, {right / 2, bottom / 2}}) {
      EXPECT_EQ(canvas.At(x + dx, y + dy), PixelOf(asked, dx, dy)) << side << ": " << dx << ", " << dy;
    }
    EXPECT_EQ(canvas.At(static_cast<int>(Atlas::kWhite.x * width), static_cast<int>(Atlas::kWhite.y * height)),
              0xffffffffu);
  }
}

TEST(Painter, KeepsThePicturesOfAMovingLayersLooksNotShownWithinABudgetAndMakesThemAgainWhenShown) {
  Screenful screen;
  ASSERT_TRUE(screen.Renderer()) << SDL_GetError();
  Painter painter(screen.Renderer());
  int owner = 0;
  // A large card that grows and shrinks through many looks, each of which comes back, as in a slow breath.
  const auto frame = [&](int look) {
    painter.BeginFrame();
    const float scale = 1.0f + 0.003f * static_cast<float>(look);
    painter.SetStyle(
        {.toWorld = Transform::Of({0, 0}, 0, {scale, scale}), .tint = kWhite, .clip = {{-1000, -1000}, {1000, 1000}}});
    painter.Moving(&owner, 0, [&] {
      painter.RoundRect(Rect::Around({}, {480, 320}), 24, Color::Hex(0x102040, 0.3f), 20);
      painter.RoundRect(Rect::Around({}, {460, 300}), 24, kWhite);
    });
    painter.Present(Color::Hex(0x40a0e0), /*always=*/true);
    painter.EndFrame();
    return painter.TakeCounts().triangles;
  };
  constexpr int kLooks = 40;
  for (int settle = 0; settle < 30; ++settle) frame(0);
  const int64_t before = TextureBytes();
  int64_t most = 0;
  for (int cycle = 0; cycle < 8; ++cycle) {
    for (int look = 0; look < kLooks; ++look) {
      // Each look holds for a few frames, as a breath in steps does.
      for (int held = 0; held < 3; ++held) frame(look);
      most = std::max(most, TextureBytes() - before);
    }
  }
  // Each picture is of about a sixth of the window: the looks would hold 15 MiB of them. Besides the budget, the
  // painter holds pictures of the window, such as that of what the frames begin with.
  constexpr int64_t kWindow = int64_t{4} * Screenful::kWidth * Screenful::kHeight;
  EXPECT_LE(most, (int64_t{8} << 20) + 2 * kWindow);
  EXPECT_GT(most, int64_t{6} << 20) << "the looks had pictures";
  // A look shown again, whose picture was let go of, is drawn from one again within a few frames.
  int triangles = 0;
  for (int again = 0; again < 12; ++again) triangles = frame(1);
  EXPECT_EQ(triangles, 2);
}

TEST(Painter, KeepsThePictureOfARunOfShapesAndTheBackdropsCopyWhileWhatComesBeforeItDrawsMoreOrFewerTriangles) {
  Screenful screen;
  ASSERT_TRUE(screen.Renderer()) << SDL_GetError();
  const Sprite backdrop = Picture::FromPixels(Numbered(600, 3, 0));
  int ground = 0, disc = 0, tip = 0;
  const struct {
    const char* what;
    bool twice, ticks;
  } cases[] = {
      {"sand that draws a grain more or two fewer every few frames before the letters", false, false},
      {"and the same letters again over the tip, a run that draws what another of the frame draws", true, false},
      {"and a letter that changes every few frames, as a countdown's digit does", false, true},
  };
  // Sand that drifts over the backdrop; over it a disc, a still, and on the disc its letters and lines, shapes that
  // stay the same but for a letter that ticks; a tip, a still, over all.
  const auto draw = [&](Painter& painter, bool layered, int at, bool twice, bool ticks) {
    const StillsFrame layers{painter, layered};
    layers.Begin(&ground, *backdrop);
    const int grains = 5 + at / 4 % 3;
    for (int grain = 0; grain < grains; ++grain) {
      const Vec2 place{-220.0f + 45 * grain + 0.5f * static_cast<float>(at), -420.0f + 13.0f * (grain % 3)};
      painter.RoundRect(Rect::Around(place, {8, 8}), 4, Color::Hex(0xf0d090, 0.7f), 1);
    }
    layers.Layer(&disc, [&] {
      painter.RoundRect(Rect::Around({0, 200}, {460, 460}), 230, Color::Hex(0xfff4e0, 0.9f));
    });
    const auto letters = [&] {
      painter.RoundRect(Rect::Around({0, 220}, {420, 140}), 40, Color::Hex(0x102040), 12);
      for (int letter = 0; letter < 6; ++letter) {
        const Vec2 place{-150.0f + 60 * letter, 200.0f + 40.0f * static_cast<float>(letter % 2)};
        painter.RoundRect(Rect::Around(place, {70, 70}), 35, Color::Hex(0x204080), 6);
        const bool ticked = ticks && letter == 2 && at / 6 % 2 == 1;
        painter.Character(FontWeight::Bold, ticked ? U'X' : U'A' + letter, place, 44, kWhite);
      }
      painter.Segment({-150, 200}, {150, 240}, 12, Color::Hex(0xff8040));
    };
    letters();
    layers.Layer(&tip, [&] { painter.RoundRect(Rect::Around({0, -150}, {400, 120}), 30, kWhite.WithAlpha(0.95f), 4); });
    if (twice) letters();
  };
  for (const auto& each : cases) {
    // Drawn into a picture of the window that is copied to it, and straight into a window that keeps its pixels.
    for (const bool windowKept : {false, true}) {
      int pictures = 0, copies = 0;
      const auto count = [&](Painter& painter, int, const Painter::Counts& counts) {
        pictures += counts.pictures;
        copies += static_cast<int>(std::ranges::count(
            painter.TakeSent(), "the backdrop's copy with the stills over it, made", &Painter::Sent::what));
      };
      const auto drawing = [&](Painter& painter, bool layered, int at) {
        draw(painter, layered, at, each.twice, each.ticks);
      };
      // The disc, the tip, the letters' run and the backdrop's copy.
      EXPECT_GE(screen.Replay(windowKept, 24, 24, drawing, count, each.what, /*naming=*/true), 4)
          << each.what << windowKept;
      // Nothing is made again for the sand, however many grains it draws; the copy of the backdrop is not made again
      // for a letter that ticks, only the pictures of the letters around it.
      EXPECT_EQ(copies, 0) << each.what << windowKept;
      if (!each.ticks) EXPECT_EQ(pictures, 0) << each.what << windowKept;
    }
  }
}

TEST(Painter, AStillIsShownWithoutBeingDrawnWhileWhatItDrawsStaysAsItWasAndDrawnWhenThatChanges) {
  Screenful screen;
  ASSERT_TRUE(screen.Renderer()) << SDL_GetError();
  const Sprite picture = Picture::FromPixels(Numbered(6, 4, 0));
  int owner = 0, draws = 0;
  uint64_t changes = 1;
  Painter painter(screen.Renderer()), whole(screen.Renderer());
  const auto content = [&](Painter& with) {
    with.Image(*picture, Rect::Around({-100, 0}, {300, 200}));
    with.RoundRect(Rect::Around({150, 100}, {200, 120}), 30, Color::Hex(0xf0e0c0, 0.9f), 4);
  };
  const auto frame = [&](Painter& with, bool still) {
    with.BeginFrame();
    with.SetStyle({.tint = kWhite, .clip = {{-1000, -1000}, {1000, 1000}}});
    if (still) {
      with.Still(&owner, changes, [&] {
        ++draws;
        content(with);
      });
    } else {
      content(with);
    }
    return screen.Send(with, /*always=*/true, [] {}).second;
  };
  const struct {
    const char* what;
    std::function<void()> change;
    bool drawn;
  } steps[] = {
      {"the first frame", [] {}, true},
      {"the second, from which its picture is made", [] {}, true},
      {"the same count", [] {}, false},
      {"the same count again", [] {}, false},
      {"another count", [&] { ++changes; }, true},
      {"the same count after that, from which its picture is made again", [] {}, true},
      {"and the same count again", [] {}, false},
      {"a picture that it draws from painted again", [&] { picture->SetPixels(Numbered(6, 4, 200)); }, true},
      {"the same count then", [] {}, true},
      {"and after that", [] {}, false},
  };
  for (const auto& step : steps) {
    step.change();
    const int before = draws;
    const auto shown = frame(painter, true);
    EXPECT_EQ(draws > before, step.drawn) << step.what;
    EXPECT_LE(LargestDifference(shown, frame(whole, false)), 2) << step.what;
  }
}

TEST(Painter, AStillOfTheSceneShowsWhatAWholeRedrawDoesWhateverChangesWithinIt) {
  Screenful screen;
  ASSERT_TRUE(screen.Renderer()) << SDL_GetError();
  // A page kept as a still, in which something changes every few frames, each time by another of the ways that a node
  // changes what it draws, and a leaf that falls over it, outside it.
  const Sprite photo = Picture::FromPixels(Numbered(6, 4, 0));
  Node& page = Scene::Root().Add("page");
  page.Add<Shape>("ground", ShapeStyle{.fill = Color::Hex(0x305040)}).SetSize({800, 1400});
  auto& card = page.Add<Shape>("card", ShapeStyle{.fill = Color::Hex(0xf0e0c0), .radius = 30});
  card.SetSize({400, 300});
  auto& title = card.Add<Label>("title", "ONE", TextStyle{.size = 48, .fill = kBlack});
  title.SetSize({360, 80}).SetPosition({0, 80});
  card.Add<Image>("photo").SetSprite(photo).SetSize({120, 80}).SetPosition({0, -60});
  Node& leaf = Scene::Root().Add<Shape>("leaf", ShapeStyle{.fill = Color::Hex(0xa04030), .radius = 12});
  leaf.SetSize({60, 30});
  int painted = 0;
  // Each is set to its state at every frame, and changes it every 30 frames, one of them every 5 frames.
  const std::function<void(bool)> changes[] = {
      [&](bool on) { title.SetText(on ? "TWO" : "ONE"); },
      [&](bool on) {
        if (const float radius = on ? 60 : 30; std::as_const(card).Style().radius != radius)
          card.Style().radius = radius;
      },
      [&](bool on) { card.SetColor(on ? Color::Hex(0xc0e0ff) : kWhite); },
      [&](bool on) {
        if ((card.Find("badge") != nullptr) == on) return;
        if (on) {
          card.Add<Shape>("badge", ShapeStyle{.fill = Color::Hex(0xe06040)}).SetSize({50, 50});
        } else {
          card.Find("badge")->Destroy();
        }
      },
      [&](bool on) {
        if (std::exchange(painted, on ? 2 : 1) != painted) photo->SetPixels(Numbered(6, 4, on ? 200 : 0));
      },
      [&](bool on) {
        card.SetPosition({on ? 20.0f : 0.0f, 0});
      },
  };
  const Screenful::Drawing draw = [&](Painter& painter, bool layered, int at) {
    page.SetStill(layered);
    for (int i = 0; i < 6; ++i) changes[i]((at / 5 + 6 - i) / 6 % 2 == 1);
    leaf.SetPosition({150, 400.0f - 3 * at});
    painter.BeginFrame();
    Scene::Draw(painter);
  };
  for (const bool windowKept : {false, true}) screen.Replay(windowKept, 10, 60, draw);
  page.Destroy();
  leaf.Destroy();
}

TEST(Painter, AStillKeyedOnItsCountIsPicturedOnceItsShapesArePicturesAndAgainWhenTheCountMoves) {
  Screenful screen;
  ASSERT_TRUE(screen.Renderer()) << SDL_GetError();
  const Sprite backdrop = Picture::FromPixels(Numbered(3, 2, 0));
  // Two stills of counted changes, each with shapes kept within it: the first has as many as take the frame's
  // pictures of shapes for two frames. At frame 20 both counts move with new looks of their shapes. A shape that is
  // never a picture, larger than half the window, draws the same in every frame. Shapes outside the stills, drawn
  // before them, take the frame's pictures first: all new at once at the start and at frame 20, so that those within
  // the stills draw as shapes two frames running while their counts hold, or with looks that keep changing, so that
  // those within the stills are never pictures.
  enum class Elsewhere { kNone, kAtOnce, kEver };
  const struct {
    const char* what;
    bool large;
    Elsewhere elsewhere;
  } cases[] = {{"shapes that become pictures a few a frame", false, Elsewhere::kNone},
               {"and one too large to be a picture", true, Elsewhere::kNone},
               {"and shapes elsewhere, new at once, that take the frame's pictures first", false, Elsewhere::kAtOnce},
               {"and shapes elsewhere that take the frame's pictures in every frame", false, Elsewhere::kEver}};
  for (const auto& [what, large, elsewhere] : cases) {
    int ground = 0, stills[2], owners[12], big = 0, others[8];
    // Per still and frame of the painter with stills: whether it was drawn, how many of its shapes were drawn as
    // shapes into the window, and how many into pictures of their own.
    struct Drawn {
      bool drawn = false;
      int shapes = 0, made = 0;
    };
    std::map<int, Drawn> drawnAt[2];
    const auto shape = [&](Painter& painter, bool layered, int* owner, const Rect& box, uint32_t rgb, int at) {
      const auto draw = [&] {
        const bool within = (owner >= owners && owner < owners + 12) || owner == &big;
        if (layered && within) {
          Drawn& drawn = drawnAt[owner >= owners + 8 || owner == &big ? 1 : 0][at];
          ++(SDL_GetRenderTarget(screen.Renderer()) ? drawn.made : drawn.shapes);
        }
        painter.RoundRect(box, 24, Color::Hex(rgb, 0.8f), 4);
      };
      layered ? painter.Kept(owner, std::to_string(rgb), box.Grown(6), draw) : draw();
    };
    const Screenful::Drawing draw = [&](Painter& painter, bool layered, int at) {
      const bool moved = at >= 20;
      const StillsFrame layers{painter, layered};
      layers.Begin(&ground, *backdrop);
      for (int i = 0; elsewhere != Elsewhere::kNone && i < 8; ++i) {
        // Changing: half of them new in each frame, the other half steady since the frame before and to be made
        // pictures.
        const bool first = elsewhere == Elsewhere::kEver ? (at + i) / 2 % 2 == 0 : !moved;
        shape(painter, layered, &others[i], Rect::Around({-380.0f + 110 * i, 600}, {90, 60}),
              first ? 0x8080f0 : 0x80f080, at);
      }
      const auto still = [&](int which, const Action& content) {
        if (!layered) return content();
        painter.Still(&stills[which], (moved ? 10 : 1) + which, [&] {
          drawnAt[which][at].drawn = true;
          content();
        });
      };
      still(0, [&] {
        for (int i = 0; i < 8; ++i) {
          const Rect box = Rect::Around({-200, -500.0f + 120 * i}, {200, 80});
          shape(painter, layered, &owners[i], box, moved ? 0x40a0f0 : 0xf0a040, at);
        }
      });
      still(1, [&] {
        if (large) shape(painter, layered, &big, Rect::Around({}, {780, 1000}), 0x204080, at);
        for (int i = 8; i < 12; ++i) {
          const Rect box = Rect::Around({200, -500.0f + 120 * (i - 8)}, {200, 80});
          shape(painter, layered, &owners[i], box, moved && i == 9 ? 0x30c060 : 0xe04060, at);
        }
      });
    };
    // Every frame as a whole redraw shows it, whatever the stills and shapes have become.
    screen.Replay(false, 2, 38, draw, {}, what);
    for (int which : {0, 1}) {
      // A still's picture is made in a frame that draws it and is followed by one that does not. It is made before
      // the counts move and again after.
      auto& at = drawnAt[which];
      std::vector<int> made;
      for (int frame = 1; frame + 1 < 40; ++frame) {
        if (!at[frame].drawn || at[frame + 1].drawn) continue;
        made.push_back(frame);
        if (elsewhere == Elsewhere::kEver) {
          // Its shapes are never pictures: after a few frames it is made of them as they are drawn.
          EXPECT_EQ(at[frame].made, 0) << what << " " << which << " " << frame;
          EXPECT_EQ(at[frame].shapes, at[frame - 1].shapes) << what << " " << which << " " << frame;
        } else {
          // Once its shapes are pictures, so that its picture shows them as the frames to come would were it drawn:
          // none is drawn as shapes but the one too large, nor into a picture.
          EXPECT_EQ(at[frame].made, 0) << what << " " << which << " " << frame;
          EXPECT_EQ(at[frame].shapes, which == 1 && large ? 1 : 0) << what << " " << which << " " << frame;
        }
      }
      EXPECT_EQ(std::ranges::count_if(made, [](int frame) { return frame < 20; }), 1) << what << " " << which;
      EXPECT_EQ(std::ranges::count_if(made, [](int frame) { return frame >= 20; }), 1) << what << " " << which;
      EXPECT_FALSE(at[39].drawn) << what << " " << which;
    }
  }
}

/// A shape that counts how often it is drawn.
class CountedShape : public Shape {
 public:
  CountedShape(ShapeStyle style, int& draws) : Shape(std::move(style)), draws_(draws) {}

 protected:
  void Draw(Painter& painter, const Rect& box) const override {
    ++draws_;
    Shape::Draw(painter, box);
  }

 private:
  int& draws_;
};

TEST(Painter, AStillHoldingALabelIsDrawnAgainWhenTheSizeItSharesWithItsKindChangesAndNotWhenALabelElsewhereDoes) {
  Screenful screen;
  ASSERT_TRUE(screen.Renderer()) << SDL_GetError();
  // Two rows of a list whose names share a size, the first kept as a still and the second not, and a score of
  // another kind, outside them, that changes in every frame as a traced word does. At frame 20 the second row's name
  // grows too long for its box, and the first row's shrinks with it, though nothing of the first row was set.
  int draws = 0;
  Node& list = Scene::Root().Add("list");
  Node& kept = list.Add("kept");
  kept.SetPosition({0, 200});
  kept.Add<CountedShape>("ground", ShapeStyle{.fill = Color::Hex(0x305040), .radius = 20}, draws).SetSize({440, 90});
  auto& name = kept.Add<Label>("name", "Rio", TextStyle{.size = 40, .fill = kWhite});
  name.SetSize({300, 60});
  auto& city = list.Add("other").Add<Label>("name", "Tokyo", TextStyle{.size = 40, .fill = kWhite});
  city.SetSize({300, 60});
  auto& score = Scene::Root().Add<Label>("score", "0", TextStyle{.size = 40, .fill = kWhite});
  score.SetSize({300, 60}).SetPosition({0, -300});
  std::map<int, int> drawnAt;
  const Screenful::Drawing draw = [&](Painter& painter, bool layered, int at) {
    kept.SetStill(layered);
    city.SetText(at >= 20 ? "Las Vegas Boulevard" : "Tokyo");
    score.SetText(std::to_string(at));
    const int before = draws;
    painter.BeginFrame();
    Scene::Draw(painter);
    if (layered) drawnAt[at] = draws - before;
  };
  for (const bool windowKept : {false, true}) {
    drawnAt.clear();
    // Every frame shows what a whole redraw does, the first row's name at its new size too.
    screen.Replay(windowKept, 4, 30, draw);
    for (int at = 4; at < 20; ++at) EXPECT_EQ(drawnAt[at], 0) << "the score changing, at " << at << " " << windowKept;
    EXPECT_EQ(drawnAt[20], 1) << windowKept;
    EXPECT_EQ(drawnAt[33], 0) << windowKept;
  }
  EXPECT_LT(name.FittedSize(), 40);
  list.Destroy();
  score.Destroy();
}

TEST(Painter, AVeilOverAGuidesMovingArrowIsEvenWhetherItsChangesAreDrawnStraightIntoTheWindowOrTheFrameWhole) {
  Screenful screen;
  ASSERT_TRUE(screen.Renderer()) << SDL_GetError();
  // A place's page under a guide's veil, which has a hole over the button that it points at; over the veil, the
  // guide's bubble with the girl hovering in it, and the arrow bobbing beside the button, each a moving layer. The veil
  // fades in first, its sheet drawn again each frame under the same quad, while the bubble and the arrow move.
  const Sprite place = Picture::FromPixels(Numbered(6, 4, 80));
  const Sprite arrowPicture = Picture::FromPixels(Numbered(4, 4, 200));
  Node& page = Scene::Root().Add("page");
  page.Add<Image>("place").SetSprite(place).SetSize({800, 1400});
  for (int row = 0; row < 4; ++row) page.Add<Beads>("beads").SetPosition({0, -500.0f + 260 * row});
  auto& button = page.Add<Shape>("button", ShapeStyle{.fill = Color::Hex(0x30a040), .radius = 24});
  button.SetSize({200, 90}).SetPosition({0, -300});
  auto& veil = Scene::Root().Add<CutoutLayer>("veil");
  veil.SetColor(Color::Hex(0x101830, 0.7f)).SetSize({800, 1400});
  veil.Add<Shape>("hole", ShapeStyle{.fill = kWhite, .radius = 24}).SetSize({200, 90}).SetPosition({0, -300});
  Node& guide = Scene::Root().Add("guide");
  auto& bubble = guide.Add<Shape>("bubble", ShapeStyle{.fill = Color::Hex(0xfff4e0), .radius = 36});
  bubble.SetSize({620, 220}).SetPosition({0, 200});
  Node& girl = bubble.Add<Image>("girl").SetSprite(arrowPicture).SetSize({92, 92});
  bubble.Add<Label>("text", "TAP HERE", TextStyle{.size = 40, .fill = Color::Hex(0x794a3c)})
      .SetSize({400, 80})
      .SetPosition({60, 0});
  Node& arrow = guide.Add<Image>("arrow").SetSprite(arrowPicture).SetSize({96, 96});
  // A moving layer is shown at whole pixels, where the picture of its look was made: placed so, it shows what drawing
  // it whole does.
  const auto onPixels = [](Vec2 lowerLeft, Vec2 size) {
    const Transform toWindow = Screen::WorldToWindow();
    const Vec2 at = toWindow.Point(lowerLeft);
    return toWindow.Inverse().Point({std::round(at.x), std::round(at.y)}) + size / 2;
  };
  const Screenful::Drawing draw = [&](Painter& painter, bool layered, int at) {
    page.SetStill(layered);
    arrow.SetMoving(layered);
    girl.SetMoving(layered);
    // The veil and the guide fade in together over their first 12 frames, the veil to 0.8.
    const float fade = std::min(1.0f, static_cast<float>(at) / 12);
    veil.SetAlpha(0.8f * fade);
    guide.SetAlpha(fade);
    // The arrow bobs 22 units each way in 0.45 s, the girl 4 units in a second, as their tweens move them.
    const float bob = 0.5f - 0.5f * std::cos(static_cast<float>(at) * kPi / 27);
    arrow.SetPosition(onPixels({-152 - 22 * bob, -348}, {96, 96}));
    girl.SetPosition(onPixels({-266, 154 + 4 * std::sin(static_cast<float>(at) * kPi / 30)}, {92, 92}) - Vec2{0, 200});
    painter.BeginFrame();
    Scene::Draw(painter);
  };
  // Every pixel of each frame against a whole redraw, in a window that keeps its pixels, where what changes is drawn
  // straight into it, and in one that does not.
  for (const bool windowKept : {true, false}) {
    // Past its first frames, a frame draws over no more than the parts around the arrow and the girl.
    const auto parts = [&](Painter&, int, const Painter::Counts& counts) {
      EXPECT_LT(counts.pixels, 0.1 * Screenful::kWidth * Screenful::kHeight) << windowKept;
    };
    screen.Replay(windowKept, 60, 60, draw, parts, "veil");
  }
  for (Node* node : {&page, static_cast<Node*>(&veil), &guide}) node->Destroy();
}

TEST(Painter, AMovingLayerOfTheSceneKnowsALookItShowedBeforeByItsCountsAndShowsWhatAWholeRedrawDoes) {
  Screenful screen;
  ASSERT_TRUE(screen.Renderer()) << SDL_GetError();
  // A card that floats between three places, each on whole pixels, as are its parts, and whose look changes every 8
  // frames by another way: a child's text, a child's colour, a child's place within the card, the card's own size and
  // colour, which the scene counts, and two that reach it from elsewhere: the pixels of a photo that a badge drawn
  // before it shares, painted again, and the size that its label shares with a label of its kind beside it. Below, a
  // tag that slides within a panel that clips it, until its pin is out of the panel, then half out itself, so that
  // where it lies changes what it shows though its count stays as it was. Pictures as wide as the boxes they fill, so
  // that their corners lie on whole pixels.
  const Sprite place = Picture::FromPixels(Numbered(4, 2, 80)), photo = Picture::FromPixels(Numbered(6, 4, 0));
  Node& badge = Scene::Root().Add<Image>("badge").SetSprite(photo).SetSize({120, 80}).SetPosition({0, 420});
  Node& other = Scene::Root().Add("other").SetSize({320, 160}).SetPosition({0, -160});
  auto& otherWord = other.Add<Label>("word", "GO", TextStyle{.size = 44, .fill = Color::Hex(0x794a3c)});
  otherWord.SetSize({240, 80});
  auto& card = Scene::Root().Add<Image>("card").SetSprite(place);
  card.SetSize({320, 160});
  auto& word = card.Add<Label>("word", "GO", TextStyle{.size = 44, .fill = Color::Hex(0x794a3c)});
  word.SetSize({240, 80}).SetPosition({0, 40});
  auto& dot = card.Add<Shape>("dot", ShapeStyle{.fill = Color::Hex(0xe06040), .radius = 10});
  dot.SetSize({80, 80}).SetPosition({-120, -40});
  card.Add<Image>("photo").SetSprite(photo).SetSize({60, 40}).SetPosition({100, -40});
  Node& panel = Scene::Root().Add("panel").SetSize({320, 240}).SetPosition({0, -400}).SetClip(true);
  auto& tag = panel.Add<Image>("tag").SetSprite(place);
  tag.SetSize({160, 80});
  tag.Add<Shape>("pin", ShapeStyle{.fill = Color::Hex(0x2040c0)}).SetSize({40, 40}).SetPosition({150, 0});
  const auto onPixels = [](Vec2 lowerLeft, Vec2 size) {
    const Transform toWindow = Screen::WorldToWindow();
    const Vec2 at = toWindow.Point(lowerLeft);
    return toWindow.Inverse().Point({std::round(at.x), std::round(at.y)}) + size / 2;
  };
  int painted = 0;
  const std::function<void(bool)> changes[] = {
      [&](bool on) { word.SetText(on ? "NOW" : "GO"); },
      [&](bool on) { dot.SetColor(on ? Color::Hex(0x2040c0) : kWhite); },
      [&](bool on) {
        dot.SetPosition({on ? 120.0f : -120.0f, -40});
      },
      [&](bool on) {
        card.SetSize(on ? Vec2{400, 200} : Vec2{320, 160});
      },
      [&](bool on) { card.SetColor(on ? Color::Hex(0xffe0c0) : kWhite); },
      [&](bool on) {
        if (std::exchange(painted, on ? 2 : 1) != painted) photo->SetPixels(Numbered(6, 4, on ? 200 : 0));
      },
      [&](bool on) { otherWord.SetText(on ? "GO ON AND ON" : "GO"); },
  };
  const Screenful::Drawing draw = [&](Painter& painter, bool layered, int at) {
    for (Node* node : {&badge, &other}) node->SetStill(layered);
    card.SetMoving(layered);
    tag.SetMoving(layered);
    for (int i = 0; i < 7; ++i) changes[i]((at / 8 + 7 - i) / 7 % 2 == 1);
    card.SetPosition(onPixels({-160.0f + 40 * static_cast<float>(at % 3), 200.0f - 40 * static_cast<float>(at % 3)},
                              card.LocalRect().Size()));
    // Within the panel, wholly inside it, then with its pin out of it, then half out, and back, a few frames at each.
    const float left = std::array{-160.0f, -40.0f, 80.0f, -40.0f}[at / 3 % 4];
    tag.SetPosition(onPixels({left, -440}, {160, 80}) - Vec2{0, -400});
    painter.BeginFrame();
    Scene::Draw(painter);
  };
  for (const bool windowKept : {false, true}) {
    int fromPictures = 0;
    const auto pictured = [&](Painter&, int, const Painter::Counts& counts) {
      if (counts.triangles <= 8) ++fromPictures;
    };
    screen.Replay(windowKept, 80, 80, draw, pictured, "looks");
    // A count is never the same again once raised: a changed look is drawn twice, then shown from its picture until it
    // changes, wherever it floats.
    EXPECT_GT(fromPictures, 25) << windowKept;
  }
  for (Node* node : {&badge, &other, static_cast<Node*>(&card), &panel}) node->Destroy();
}

TEST(Painter, TakesWhatIsMarkedAsBeforeAsDrawnAsBeforeAndDrawsAgainWhatIsMarkedOtherwise) {
  Screenful screen;
  ASSERT_TRUE(screen.Renderer()) << SDL_GetError();
  // A backdrop, a card and a still, each marked by hand as a scene marks its nodes. What they draw changes under the
  // same marks, which the painter takes at their word: only a mark that changes has it draw again.
  const Sprite backdrop = Picture::FromPixels(Numbered(600, 3, 0));
  int ground = 0, card = 0, still = 0;
  const struct {
    const char* what;
    uint64_t card, still;
    uint32_t cardColor, stillColor;
    /// Whether any of the window is drawn over, what the middles of the card and the still show then, and whether a
    /// picture of the still is made.
    bool drawn;
    uint32_t cardShows, stillShows;
    bool stillMade;
  } steps[] = {
      {"drawn", 1, 1, 0xff0000, 0x00ff00, true, 0xff0000, 0x00ff00, false},
      {"the same again: the still's picture is made", 1, 1, 0xff0000, 0x00ff00, false, 0, 0, true},
      {"the same marks over other colours: nothing is drawn again", 1, 1, 0xffff00, 0xff00ff, false, 0, 0, false},
      {"the card's mark changes: it alone is drawn again", 2, 1, 0xffff00, 0xff00ff, true, 0xffff00, 0x00ff00, false},
      {"the still's count changes: it is drawn again, with no picture", 2, 2, 0xffff00, 0xff00ff, true, 0xffff00,
       0xff00ff, false},
      {"the same again: its picture is made", 2, 2, 0xffff00, 0xff00ff, false, 0, 0, true},
      {"the card's mark changes again: it alone is drawn again", 3, 2, 0xffff00, 0x00ffff, true, 0xffff00, 0xff00ff,
       false},
  };
  for (const bool windowKept : {false, true}) {
    Painter painter(screen.Renderer());
    painter.SetWindowKept(windowKept);
    const Transform toWindow = Screen::WorldToWindow();
    const auto shows = [&](const std::vector<uint32_t>& pixels, Vec2 world) {
      const Vec2 at = toWindow.Point(world);
      const uint32_t rgba = pixels[static_cast<size_t>(at.y) * Screenful::kWidth + static_cast<size_t>(at.x)];
      return (rgba & 0xff) << 16 | (rgba & 0xff00) | (rgba >> 16 & 0xff);
    };
    for (const auto& step : steps) {
      const auto [counts, pixels] = screen.Send(painter, false, [&] {
        painter.BeginFrame();
        // What the whole frame shows, as a scene's root's count says it.
        painter.SetChanges(step.card << 8 | step.still << 1 | 1);
        painter.SetStyle({.tint = kWhite, .clip = {{-1000, -1000}, {1000, 1000}}});
        painter.Mark(&ground, 1);
        painter.Image(*backdrop, Rect::Around({}, {800, 1400}));
        painter.EndMark();
        painter.Mark(&card, step.card);
        painter.RoundRect(Rect::Around({0, 300}, {200, 120}), 20, Color::Hex(step.cardColor));
        painter.EndMark();
        painter.Still(&still, step.still, [&] {
          painter.Mark(&still, step.still);
          painter.RoundRect(Rect::Around({0, -300}, {200, 120}), 20, Color::Hex(step.stillColor));
          painter.EndMark();
        });
      });
      EXPECT_EQ(counts.pixels > 0, step.drawn) << step.what << windowKept;
      EXPECT_EQ(counts.pictures > 0, step.stillMade) << step.what << windowKept;
      if (!step.drawn) continue;
      EXPECT_EQ(shows(pixels, {0, 300}), step.cardShows) << step.what << windowKept;
      EXPECT_EQ(shows(pixels, {0, -300}), step.stillShows) << step.what << windowKept;
    }
  }
}

TEST(Painter, AVeilsSheetIsDrawnAgainWhenTheMarkOfItsNodeChangesAndTakenAsBeforeWhileItStays) {
  Screenful screen;
  ASSERT_TRUE(screen.Renderer()) << SDL_GetError();
  // A veil with a hole over a backdrop, marked by hand as a scene marks the node that draws it. Its colour and its hole
  // change under the same mark, which the painter takes at its word, then under a new one, which has the sheet drawn
  // again, and with it the whole window that it covers.
  const Sprite backdrop = Picture::FromPixels(Numbered(6, 4, 80));
  int ground = 0, veil = 0;
  const struct {
    const char* what;
    uint64_t mark;
    uint32_t color;
    float hole;
    /// Whether the veil is drawn again; if not, the window shows what the last step drawn did.
    bool drawn;
  } steps[] = {
      {"drawn", 1, 0x102040, -300, true},
      {"the same again", 1, 0x102040, -300, false},
      {"another colour and hole under the same mark: taken as before", 1, 0x604010, 300, false},
      {"a new mark: the sheet and the window drawn again", 2, 0x604010, 300, true},
      {"the same again", 2, 0x604010, 300, false},
  };
  const auto draw = [&](Painter& painter, const auto& step, bool marked) {
    painter.BeginFrame();
    painter.SetStyle({.tint = kWhite, .clip = {{-1000, -1000}, {1000, 1000}}});
    if (marked) painter.Mark(&ground, 1);
    painter.Image(*backdrop, Rect::Around({}, {800, 1400}));
    if (marked) painter.EndMark();
    if (marked) painter.Mark(&veil, step.mark);
    painter.WithHoles(
        [&] {
          painter.RoundRect(Rect::Around({}, {800, 1400}), 0, Color::Hex(step.color, 0.7f));
        },
        [&] {
          painter.RoundRect(Rect::Around({0, step.hole}, {240, 120}), 20, kWhite);
        });
    if (marked) painter.EndMark();
  };
  std::vector<std::vector<uint32_t>> wholly;
  for (const auto& step : steps) {
    Painter whole(screen.Renderer());
    wholly.push_back(screen.Send(whole, true, [&] { draw(whole, step, false); }).second);
  }
  for (const bool windowKept : {false, true}) {
    Painter painter(screen.Renderer());
    painter.SetWindowKept(windowKept);
    size_t shown = 0;
    for (size_t i = 0; i < std::size(steps); ++i) {
      const auto [counts, pixels] = screen.Send(painter, false, [&] { draw(painter, steps[i], true); });
      // What is taken as before may yet be drawn from a picture of what the frames begin with, as it was.
      if (steps[i].drawn) EXPECT_GT(counts.pixels, 0) << steps[i].what << windowKept;
      if (steps[i].drawn) shown = i;
      EXPECT_LE(LargestDifference(wholly[shown], pixels), 2) << steps[i].what << windowKept;
    }
  }
}

TEST(Painter, AFrameOfTheSceneHeldAgainstTheLastByItsMarksShowsWhatAWholeRedrawDoes) {
  Screenful screen;
  ASSERT_TRUE(screen.Renderer()) << SDL_GetError();
  // A backdrop; a page of cards outside any still, which every frame begins with; a sunburst that pulses in steps and a
  // glint that flickers, with a card and beads between them, a run of shapes; a card that bobs, and a leaf that falls.
  // Every few frames one of them changes by a setter, each in turn, while the rest stay as they were: what the frames
  // begin with, the run and the parts of the window drawn again are each found by the marks.
  const Sprite place = Picture::FromPixels(Numbered(6, 4, 80));
  Node& ground = Scene::Root().Add<Image>("ground").SetSprite(place).SetSize({800, 1400});
  Node& page = Scene::Root().Add("page");
  page.Add<Shape>("shade", ShapeStyle{.fill = Color::Hex(0x101830, 0.3f)}).SetSize({800, 1400});
  std::vector<Label*> titles;
  for (int row = 0; row < 8; ++row) {
    auto& card = page.Add<Shape>("card", ShapeStyle{.fill = Color::Hex(0xf0e0c0, 0.9f), .radius = 24});
    card.SetSize({700, 140}).SetPosition({0, -560.0f + 160 * row});
    titles.push_back(&card.Add<Label>("title", "ROW", TextStyle{.size = 48, .fill = kBlack}));
    titles.back()->SetSize({600, 80});
  }
  Node& rays = Scene::Root().Add<Shape>("rays", ShapeStyle{.fill = Color::Hex(0xffd040, 0.4f)}).SetSize({300, 300});
  rays.AddComponent<Restless>();
  auto& between = Scene::Root().Add<Shape>("between", ShapeStyle{.fill = Color::Hex(0x204080, 0.8f), .radius = 30});
  between.SetSize({520, 200}).SetPosition({0, -320});
  Scene::Root().Add<Beads>("beads").SetPosition({0, -620});
  Node& sheen = Scene::Root().Add<Shape>("sheen", ShapeStyle{.fill = kWhite.WithAlpha(0.2f), .radius = 30});
  sheen.SetSize({520, 200}).SetPosition({0, -320});
  Node& glint = Scene::Root().Add<Shape>("glint", ShapeStyle{.fill = kWhite.WithAlpha(0.7f)}).SetSize({40, 40});
  glint.SetPosition({220, -320}).AddComponent<Restless>();
  auto& floating = Scene::Root().Add<Shape>("floating", ShapeStyle{.fill = kWhite, .radius = 16});
  floating.SetSize({220, 120});
  auto& word = floating.Add<Label>("word", "GO", TextStyle{.size = 44, .fill = Color::Hex(0x794a3c)});
  word.SetSize({200, 80});
  Node& leaf = Scene::Root().Add<Shape>("leaf", ShapeStyle{.fill = Color::Hex(0x30a040), .radius = 12});
  leaf.SetSize({60, 30});
  const std::function<void(bool)> changes[] = {
      [&](bool on) { titles[2]->SetText(on ? "TWO" : "ROW"); },
      [&](bool on) { between.SetColor(on ? Color::Hex(0xc0e0ff) : kWhite); },
      [&](bool on) { word.SetText(on ? "NOW" : "GO"); },
      [&](bool on) {
        page.Children()[4]->SetPosition({on ? 12.0f : 0.0f, -80});
      },
  };
  const Screenful::Drawing draw = [&](Painter& painter, bool layered, int at) {
    ground.SetStill(layered);
    for (int i = 0; i < 4; ++i) changes[i]((at / 6 + 4 - i) / 4 % 2 == 1);
    rays.SetAlpha(at / 4 % 2 == 0 ? 1.0f : 0.6f);
    glint.SetAlpha(at / 3 % 2 == 0 ? 1.0f : 0.5f);
    floating.SetPosition({0, 250.0f + static_cast<float>(at % 8 < 4 ? 0 : 20)});
    leaf.SetPosition({-150, 600.0f - 4 * static_cast<float>(at)});
    painter.BeginFrame();
    Scene::Draw(painter);
  };
  for (const bool windowKept : {false, true}) {
    int inParts = 0;
    std::set<std::string> kinds;
    const auto parts = [&](Painter& painter, int, const Painter::Counts& counts) {
      if (counts.pixels < 0.5 * Screenful::kWidth * Screenful::kHeight) ++inParts;
      for (const Painter::Sent& sent : painter.TakeSent()) kinds.insert(sent.what);
    };
    screen.Replay(windowKept, 20, 72, draw, parts, "marked", /*naming=*/true);
    // Most frames are drawn over just what changed, and from the pictures that the marks keep, so that the marks, not
    // a whole redraw, keep them right.
    if (windowKept) EXPECT_GT(inParts, 36);
    for (const char* kind : {"picture of what the frames begin with", "still"})
      EXPECT_TRUE(kinds.contains(kind)) << kind << windowKept;
  }
  for (Node* node :
       {&ground, &page, &rays, static_cast<Node*>(&between), &sheen, &glint, static_cast<Node*>(&floating), &leaf})
    node->Destroy();
  Scene::Root().Find("beads")->Destroy();
}

TEST(Scene, APicturesNewPixelsRaiseTheCountOfEveryNodeThatDrawsItAndOfNoOther) {
  Screenful screen;
  ASSERT_TRUE(screen.Renderer()) << SDL_GetError();
  Painter painter(screen.Renderer());
  const auto frame = [&] {
    painter.BeginFrame();
    Scene::Draw(painter);
    painter.Present(kBlack);
    painter.EndFrame();
  };
  const auto planes = [](uint8_t brightness) {
    auto frame = std::make_shared<Planes>(Planes::Black(8, 8));
    std::fill_n(frame->bytes.begin(), 64, brightness);
    return frame;
  };
  // Each way that a picture's pixels change, under a node that shows it in its own way; its sibling shows another
  // picture, and keeps its count.
  const struct {
    const char* what;
    std::function<Sprite()> make;
    std::function<Node&(Node& parent, const Sprite& picture)> show;
    std::function<void(const Sprite& picture)> change;
  } cases[] = {
      {"an image's picture painted again", [] { return Picture::FromPixels(Numbered(6, 4, 0)); },
       [](Node& parent, const Sprite& picture) -> Node& { return parent.Add<Image>("shown").SetSprite(picture); },
       [](const Sprite& picture) { picture->SetPixels(Numbered(6, 4, 200)); }},
      {"a shape's face painted again", [] { return Picture::FromPixels(Numbered(6, 4, 0)); },
       [](Node& parent, const Sprite& picture) -> Node& {
         return parent.Add<Shape>("shown", ShapeStyle{.radius = 12, .picture = picture});
       },
       [](const Sprite& picture) { picture->SetPixels(Numbered(6, 4, 200)); }},
      {"the picture of a blurred copy painted again", [] { return Picture::FromPixels(Numbered(32, 32, 0)); },
       [](Node& parent, const Sprite& picture) -> Node& {
         return parent.Add<Image>("shown").SetSprite(picture->Blurred());
       },
       [](const Sprite& picture) { picture->SetPixels(Numbered(32, 32, 200)); }},
      {"a clip's next frame",
       [&] {
         Sprite clip = Picture::Streaming(8, 8);
         clip->SetFrame(planes(40));
         return clip;
       },
       [](Node& parent, const Sprite& picture) -> Node& { return parent.Add<Image>("shown").SetSprite(picture); },
       [&](const Sprite& picture) { picture->SetFrame(planes(200)); }},
  };
  for (const auto& each : cases) {
    for (const bool still : {false, true}) {
      Node& page = Scene::Root().Add("page").SetStill(still);
      const Sprite picture = each.make();
      Node& shown = each.show(page, picture).SetSize({120, 80});
      Node& sibling = page.Add<Image>("sibling").SetSprite(Picture::FromPixels(Numbered(6, 4, 90)));
      sibling.SetSize({120, 80}).SetPosition({0, 200});
      // Within a still, its picture then stands in for the page, which is not drawn.
      for (int i = 0; i < 4; ++i) frame();
      const uint64_t before = shown.Changes(), siblingBefore = sibling.Changes();
      each.change(picture);
      frame();
      EXPECT_GT(shown.Changes(), before) << each.what << (still ? ", in a still" : "");
      EXPECT_EQ(sibling.Changes(), siblingBefore) << each.what << (still ? ", in a still" : "");
      // Taken in once: the frame after raises nothing.
      const uint64_t after = shown.Changes();
      frame();
      EXPECT_EQ(shown.Changes(), after) << each.what << (still ? ", in a still" : "");
      page.Destroy();
      frame();
    }
  }
  // A blurred copy shows its picture as it is now, not as it was when the copy was made.
  const Sprite picture = Picture::FromPixels(Numbered(32, 32, 0));
  const Sprite blurred = picture->Blurred();
  const Pixels was = blurred->ReadPixels();
  picture->SetPixels(Numbered(32, 32, 200));
  EXPECT_EQ(picture->Blurred(), blurred);
  EXPECT_NE(blurred->ReadPixels().rgba, was.rgba);
}
