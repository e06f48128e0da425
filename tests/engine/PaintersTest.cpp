#include <SDL.h>
#include <dlfcn.h>
#include <gmock/gmock.h>

#include "core/Prelude.h"
#include "engine/draw/Painter.h"
#include "engine/draw/Textures.h"
#include "support/HiddenWindow.h"
#include "support/LogCapture.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;
/// While set, the renderer refuses every texture as a target, as a driver out of memory does.
bool refuseTargets = false;

}  // namespace

/// As SDL's, unless `refuseTargets`: SDL then takes the texture as the target all the same, as it does when its driver
/// refuses it, and what is drawn next goes into the texture until another target is set.
extern "C" int SDL_SetRenderTarget(SDL_Renderer* renderer, SDL_Texture* texture) {
  using SetTarget = int (*)(SDL_Renderer*, SDL_Texture*);
  static const auto real = reinterpret_cast<SetTarget>(dlsym(RTLD_NEXT, "SDL_SetRenderTarget"));
  if (!texture || !refuseTargets) return real(renderer, texture);
  real(renderer, texture);
  return SDL_SetError("the driver refused it");
}

namespace {

Sprite Plain(int width, int height, std::array<uint8_t, 4> colour) {
  Pixels pixels{width, height, {}};
  for (int i = 0; i < width * height; ++i) pixels.rgba.insert(pixels.rgba.end(), colour.begin(), colour.end());
  return Picture::FromPixels(std::move(pixels));
}

/// The most that a channel of two pixels differs by.
int DifferenceOf(uint32_t a, uint32_t b) {
  int largest = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    largest = std::max(largest, std::abs(static_cast<int>(a >> shift & 0xff) - static_cast<int>(b >> shift & 0xff)));
  }
  return largest;
}

int LargestDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  if (a.size() != b.size()) return 255;
  int largest = 0;
  for (size_t i = 0; i < a.size(); ++i) largest = std::max(largest, DifferenceOf(a[i], b[i]));
  return largest;
}

/// Within 2 levels of 255, but for a few pixels on the edges of shapes within 12, as a kept shape's picture shows
/// them.
bool ShowsTheSame(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  if (a.size() != b.size()) return false;
  int off = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    const int difference = DifferenceOf(a[i], b[i]);
    if (difference > 12) return false;
    off += difference > 2 ? 1 : 0;
  }
  return off <= 4;
}

/// A window and the painter that draws it, which may be made again.
struct Drawn {
  HiddenWindow window{kWidth, kHeight};
  std::optional<Painter> painter;

  Drawn() { painter.emplace(window.Renderer()); }
};

}  // namespace

/// Each painter holds the pages, the pictures' textures, the glyphs and the corners of rounded shapes that it drew on
/// its own renderer: two painters of two windows draw the same pictures, text and shapes, each right and neither
/// throwing away what the other holds, and what a painter held goes with it.
TEST(Painter, TwoPaintersOfTwoWindowsEachKeepWhatTheyDrewAndWhatOneHeldGoesWithIt) {
  const int64_t pagesBefore = AtlasPageBytes(), texturesBefore = TextureBytes();
  // On a page, too large for one, and a clip's.
  const Sprite small = Plain(8, 8, {255, 0, 0, 255}), large = Plain(600, 520, {0, 160, 0, 255});
  const Sprite clip = Picture::Streaming(4, 4);
  clip->SetFrame(std::make_shared<const Planes>(Planes{4, 4, std::vector<uint8_t>(Planes::BytesFor(4, 4), 90)}));
  int card = 0;
  const auto frame = [&](Drawn& drawn, bool always) {
    Painter& painter = *drawn.painter;
    painter.BeginFrame();
    painter.SetStyle({.tint = kWhite, .clip = {{-1000, -1000}, {1000, 1000}}});
    painter.Image(*large, Rect::Around({0, -100}, {300, 260}));
    painter.Image(*small, Rect::Around({-100, 150}, {40, 40}));
    painter.Image(*clip, Rect::Around({100, 150}, {40, 40}));
    const Rect box = Rect::Around({0, 60}, {220, 90});
    painter.Kept(&card, "card", box.Grown(20), [&] { painter.RoundRect(box, 18, Color::Hex(0x3366aa), 6); });
    painter.RoundRect(Rect::Around({0, -200}, {120, 40}), 12, Color::Hex(0xff8800));
    Vec2 pen{-90, 50};
    for (const char32_t character : std::u32string_view(U"Tessaly")) {
      painter.Character(FontWeight::Bold, character, pen, 36, kWhite);
      pen.x += 26;
    }
    const bool sent = painter.Present(kBlack, always);
    painter.EndFrame();
    std::vector<uint32_t> pixels(size_t{kWidth} * kHeight);
    SDL_RenderReadPixels(drawn.window.Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), kWidth * 4);
    if (sent) SDL_RenderPresent(drawn.window.Renderer());
    return std::pair{sent, pixels};
  };

  Drawn first;
  ASSERT_TRUE(first.window.Renderer()) << SDL_GetError();
  std::vector<uint32_t> shown;
  for (int warm = 0; warm < 30; ++warm) shown = frame(first, true).second;
  EXPECT_FALSE(frame(first, false).first) << "nothing changed";
  const int64_t pagesOfFirst = AtlasPageBytes();
  int64_t texturesOfBoth = 0;
  {
    Drawn second;
    ASSERT_TRUE(second.window.Renderer()) << SDL_GetError();
    // A clip's picture goes back to it once the painters that draw the clip have it in their textures: one that
    // begins to draw the clip later shows it from its next picture.
    const auto clipShows = [&](uint8_t shade) {
      clip->SetFrame(std::make_shared<const Planes>(Planes{4, 4, std::vector<uint8_t>(Planes::BytesFor(4, 4), shade)}));
    };
    clipShows(90);
    for (int warm = 0; warm < 30; ++warm) {
      EXPECT_LE(LargestDifference(frame(second, true).second, shown), 2) << warm;
      EXPECT_LE(LargestDifference(frame(first, true).second, shown), 2) << warm;
    }
    // Each frame of one leaves what the other holds as it was: neither draws again what it showed.
    for (int turn = 0; turn < 4; ++turn) {
      EXPECT_FALSE(frame(first, false).first) << turn;
      EXPECT_FALSE(frame(second, false).first) << turn;
    }
    EXPECT_LE(LargestDifference(frame(first, true).second, shown), 2);
    EXPECT_LE(LargestDifference(frame(second, true).second, shown), 2);
    // A new picture of the clip is drawn by both, whichever draws first.
    clipShows(200);
    EXPECT_TRUE(frame(first, false).first);
    EXPECT_TRUE(frame(second, false).first);
    clipShows(90);
    EXPECT_TRUE(frame(second, false).first);
    EXPECT_TRUE(frame(first, false).first);
    for (int settle = 0; settle < 3; ++settle) {
      frame(first, false);
      frame(second, false);
    }
    EXPECT_LE(LargestDifference(frame(second, true).second, shown), 2);
    texturesOfBoth = TextureBytes();
  }
  // The second's pages went with it; the first holds its own, and shows what it did without drawing it again.
  EXPECT_EQ(AtlasPageBytes(), pagesOfFirst);
  EXPECT_LE(TextureBytes(), texturesOfBoth - int64_t{4} * Atlas::kPageWidth * Atlas::kPageHeight);
  EXPECT_FALSE(frame(first, false).first);
  EXPECT_LE(LargestDifference(frame(first, true).second, shown), 2);

  // A painter made again, as a new window's, draws the same from pictures of its own, and what the one before held is
  // gone with it, though the pictures stay.
  first.painter.emplace(first.window.Renderer());
  clip->SetFrame(std::make_shared<const Planes>(Planes{4, 4, std::vector<uint8_t>(Planes::BytesFor(4, 4), 90)}));
  EXPECT_LE(LargestDifference(frame(first, true).second, shown), 2);
  first.painter.reset();
  EXPECT_EQ(AtlasPageBytes(), pagesBefore);
  EXPECT_EQ(TextureBytes(), texturesBefore);
}

/// A frame in which the renderer refuses a picture to draw into is drawn whole and shows what a whole redraw does,
/// whichever picture it was making; a run of refusals logs one line, and the painter makes its pictures again after.
TEST(Painter, AFrameInWhichThePictureToDrawIntoIsRefusedIsDrawnWholeAndARunOfRefusalsLogsOneLine) {
  const Sprite backdrop = Plain(64, 96, {40, 90, 160, 255}), clip = Picture::Streaming(4, 4);
  clip->SetFrame(std::make_shared<const Planes>(Planes{4, 4, std::vector<uint8_t>(Planes::BytesFor(4, 4), 90)}));
  int backdropOwner = 0, card = 0;
  // A still and a kept shape, which change their looks at `changed`, and a dot that moves every frame.
  constexpr int kChanged = 20;
  const auto draw = [&](Painter& painter, bool layered, int at) {
    painter.BeginFrame();
    painter.SetStyle({.tint = kWhite, .clip = {{-2000, -2000}, {2000, 2000}}});
    const Color still = at < kChanged ? Color::Hex(0xf8f4ee) : Color::Hex(0xeef4f8);
    const auto ground = [&] {
      painter.Image(*backdrop, Rect::Around({}, {3000, 3000}));
      painter.RoundRect(Rect::Around({0, 150}, {200, 60}), 16, still);
    };
    layered ? painter.Still(&backdropOwner, 0, ground) : ground();
    const Rect box = Rect::Around({-60, -120}, {90, 50});
    const Color face = at < kChanged ? Color::Hex(0xff8800) : Color::Hex(0x8800ff);
    const auto shape = [&] { painter.RoundRect(box, 12, face, 4); };
    layered ? painter.Kept(&card, at < kChanged ? "plain" : "pressed", box.Grown(10), shape) : shape();
    // From a texture of its own, so that what came before it is sent on.
    painter.Image(*clip, Rect::Around({80, -120}, {60, 60}));
    painter.RoundRect(Rect::Around({static_cast<float>(at % 20) * 2 - 20, 0}, {20, 20}), 10, Color::Hex(0x20a040));
  };
  const auto send = [](Drawn& drawn, bool always) {
    const bool sent = drawn.painter->Present(kBlack, always);
    drawn.painter->EndFrame();
    std::vector<uint32_t> pixels(size_t{kWidth} * kHeight);
    SDL_RenderReadPixels(drawn.window.Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), kWidth * 4);
    if (sent) SDL_RenderPresent(drawn.window.Renderer());
    return std::pair{drawn.painter->TakeCounts(), pixels};
  };
  constexpr int kFrames = 60;
  Drawn whole, layered;
  ASSERT_TRUE(whole.window.Renderer() && layered.window.Renderer()) << SDL_GetError();
  std::vector<std::vector<uint32_t>> expected;
  for (int at = 0; at < kFrames; ++at) {
    draw(*whole.painter, false, at);
    expected.push_back(send(whole, true).second);
  }

  // The clip's picture again, for the painter that had none of it.
  clip->SetFrame(std::make_shared<const Planes>(Planes{4, 4, std::vector<uint8_t>(Planes::BytesFor(4, 4), 90)}));
  LogCapture log;
  const auto refusals = [&] {
    return std::ranges::count_if(log.Warnings(), [](const std::string& line) {
      return line.find("refused a picture to draw into") != std::string::npos;
    });
  };
  const double window = double{kWidth} * kHeight;
  const struct {
    int from, to;
    bool refused;
  } runs[] = {{0, kChanged - 2, false},
              {kChanged - 2, kChanged + 6, true},
              {kChanged + 6, 40, false},
              {40, 44, true},
              {44, kFrames, false}};
  for (const auto& [from, to, refused] : runs) {
    refuseTargets = refused;
    int parts = 0;
    for (int at = from; at < to; ++at) {
      draw(*layered.painter, true, at);
      const auto [counts, pixels] = send(layered, false);
      EXPECT_TRUE(ShowsTheSame(pixels, expected[at])) << at;
      if (refused) EXPECT_EQ(counts.pixels, window) << "drawn whole: " << at;
      if (counts.pixels < window / 2) ++parts;
    }
    if (!refused) EXPECT_GT(parts, 0) << "pictures made again, and frames drawn in parts, from " << from;
  }
  refuseTargets = false;
  EXPECT_EQ(refusals(), 2);
}

/// A painter draws over the whole of its own window, and keeps pictures of it at its size, whatever the size of the
/// window that the screen was last fitted to.
TEST(Painter, APainterDrawsOverTheWholeOfItsOwnWindowWhateverWindowTheScreenWasFittedTo) {
  const HiddenWindow own(kWidth, kHeight);
  ASSERT_TRUE(own.Renderer()) << SDL_GetError();
  // Another window, smaller, to which the screen is fitted last.
  const HiddenWindow other(kWidth / 2, kHeight / 3);
  const Sprite backdrop = Plain(64, 96, {40, 90, 160, 255});
  int ground = 0;
  const auto frame = [&](Painter& painter, bool layered) {
    painter.BeginFrame();
    painter.SetStyle({.tint = kWhite, .clip = {{-4000, -4000}, {4000, 4000}}});
    const auto still = [&] {
      painter.Image(*backdrop, Rect::Around({}, {6000, 6000}));
      painter.RoundRect(Rect::Around({0, -900}, {400, 120}), 24, Color::Hex(0xf8f4ee));
    };
    layered ? painter.Still(&ground, 0, still) : still();
    painter.RoundRect(Rect::Around({0, 0}, {60, 60}), 20, Color::Hex(0x20a040));
    painter.Present(kBlack, /*always=*/true);
    painter.EndFrame();
    std::vector<uint32_t> pixels(size_t{kWidth} * kHeight);
    SDL_RenderReadPixels(own.Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), kWidth * 4);
    SDL_RenderPresent(own.Renderer());
    return std::pair{painter.TakeCounts(), pixels};
  };
  Painter plain(own.Renderer()), layered(own.Renderer());
  const std::vector<uint32_t> whole = frame(plain, false).second;
  for (int at = 0; at < 6; ++at) {
    const auto [counts, pixels] = frame(layered, true);
    EXPECT_EQ(counts.pixels, double{kWidth} * kHeight) << at;
    EXPECT_LE(LargestDifference(pixels, whole), 2) << at;
  }
}
