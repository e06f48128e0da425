#include <gmock/gmock.h>

#include <SDL.h>
#include <SDL_image.h>

#include "core/Prelude.h"
#include "engine/draw/PictureFile.h"

using namespace testing;

namespace {

namespace fs = std::filesystem;

/// The whole picture halved as a drawing of it at half size was made before: 2 x 2 premultiplied pixels averaged,
/// an odd last row or column dropped.
Pixels HalvedByHand(const Pixels& from) {
  Pixels to{from.width / 2, from.height / 2};
  for (int y = 0; y < to.height; ++y) {
    for (int x = 0; x < to.width; ++x) {
      for (int c = 0; c < 4; ++c) {
        int sum = 2;
        for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}})
          sum += from.rgba[size_t{4} * ((2 * y + dy) * from.width + 2 * x + dx) + c];
        to.rgba.push_back(static_cast<uint8_t>(sum / 4));
      }
    }
  }
  return to;
}

/// A file of that size whose colours and alpha vary from pixel to pixel; a palette of 16 colours if `indexed`.
fs::path Fixture(const std::string& name, int width, int height, bool indexed) {
  const fs::path file = fs::temp_directory_path() / fmt::format("picture-{}-{}", getpid(), name);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, indexed ? 8 : 32,
                                                        indexed ? SDL_PIXELFORMAT_INDEX8 : SDL_PIXELFORMAT_RGBA32);
  if (indexed) {
    SDL_Color colours[16];
    for (int i = 0; i < 16; ++i) colours[i] = {Uint8(i * 16), Uint8(255 - i * 13), Uint8(i * 7), 255};
    SDL_SetPaletteColors(surface->format->palette, colours, 0, 16);
  }
  for (int y = 0; y < height; ++y) {
    auto* row = static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
    for (int x = 0; x < width; ++x) {
      if (indexed) {
        row[x] = static_cast<uint8_t>((x * 3 + y * 5) % 16);
        continue;
      }
      const uint8_t pixel[] = {Uint8(x * 37 + y * 11), Uint8(200 - x * 23), Uint8(y * 41), Uint8(60 + x * 29 + y * 17)};
      std::copy_n(pixel, 4, row + 4 * x);
    }
  }
  if (file.extension() == ".jpg") {
    IMG_SaveJPG(surface, file.c_str(), 90);
  } else {
    IMG_SavePNG(surface, file.c_str());
  }
  SDL_FreeSurface(surface);
  return file;
}

}  // namespace

TEST(Picture, AFileDecodedHalvedHasThePixelsOfTheWholeHalved) {
  const struct {
    std::string name;
    int width, height, halvings;
    bool indexed;
  } cases[] = {
      {"odd.png", 7, 5, 1, false},     // alpha premultiplied before it is averaged; the last row and column dropped
      {"deep.png", 19, 13, 3, false},  // halved again after the first halving
      {"photo.jpg", 10, 6, 1, false},  // no alpha to multiply
      {"palette.png", 9, 4, 1, true},  // converted whole by SDL first
      {"thin.png", 1, 8, 2, false},    // too thin to halve: left as it is
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = Fixture(c.name, c.width, c.height, c.indexed);
    Pixels expected = DecodePicture(file);
    ASSERT_EQ(expected.width, c.width);
    ASSERT_EQ(expected.height, c.height);
    for (int i = 0; i < c.halvings && expected.width >= 2 && expected.height >= 2; ++i)
      expected = HalvedByHand(expected);
    const Pixels halved = DecodePicture(file, c.halvings);
    EXPECT_EQ(halved.width, expected.width);
    EXPECT_EQ(halved.height, expected.height);
    EXPECT_EQ(halved.rgba, expected.rgba);
    fs::remove(file);
  }
}
