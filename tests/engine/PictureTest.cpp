#include <gmock/gmock.h>

#include <SDL.h>
#include <SDL_image.h>

#include <malloc.h>

#include <thread>

#include "core/Prelude.h"
#include "engine/draw/DecodedAhead.h"
#include "engine/draw/PictureFile.h"
#include "engine/draw/RenderStore.h"
#include "support/HiddenWindow.h"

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

/// A picture painted at run time, one value in every channel: too large for the atlas, so it has a texture of its own.
Pixels LargePainted(uint8_t value) { return {700, 530, std::vector<uint8_t>(size_t{4} * 700 * 530, value)}; }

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

namespace {

/// The colour that drawing `drawn` whole over the window puts at its pixel (x, y).
std::array<uint8_t, 4> DrawnAt(SDL_Renderer* renderer, const Picture::Drawn& drawn, int x, int y) {
  SDL_SetRenderTarget(renderer, nullptr);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_SetTextureBlendMode(drawn.texture, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer, drawn.texture, nullptr, nullptr);
  std::array<uint8_t, 4> pixel{};
  const SDL_Rect at{x, y, 1, 1};
  SDL_RenderReadPixels(renderer, &at, SDL_PIXELFORMAT_RGBA32, pixel.data(), 4);
  return pixel;
}

}  // namespace

TEST(Picture, LetsGoOfTexturesNotDrawnForAWhileAndMakesThemAgainWhenDrawn) {
  HiddenWindow window(64, 64);
  SDL_Renderer* renderer = window.Renderer();
  RenderStore store(renderer);
  ASSERT_NE(renderer, nullptr);
  // Too large for the atlas, so each has a texture of its own: a file, one painted at run time, and one that goes.
  const fs::path file = Fixture("large.png", 1200, 1100, false);
  const Sprite fromFile = Picture::FromFile(file);
  Pixels painted = LargePainted(255);
  for (size_t i = 0; i < painted.rgba.size(); i += 4) painted.rgba[i + 1] = static_cast<uint8_t>(i / 4 % 251);
  const Sprite fromPixels = Picture::FromPixels(painted);
  Sprite gone = Picture::FromPixels(painted);
  const auto frames = [&](int count, const std::function<void()>& each) {
    for (int i = 0; i < count; ++i) {
      each();
      store.Trim();
    }
  };
  const Picture::Counts before = store.PictureCount();
  // Kept alive to compare with: a picture of the same file.
  const Sprite sameFile = Picture::FromFile(file);
  const Picture::Drawn firstWhole = sameFile->Texture(store, PictureLook::Plain, 1);
  ASSERT_TRUE(fromFile->Texture(store, PictureLook::Plain, 1).texture);
  const Picture::Drawn first = fromPixels->Texture(store, PictureLook::Plain, 1);
  const std::array<uint8_t, 4> shown = DrawnAt(renderer, first, 40, 30);
  ASSERT_TRUE(gone->Texture(store, PictureLook::Plain, 1).texture);
  // Drawn at a smaller size from then on: the whole size is no longer drawn.
  ASSERT_TRUE(fromFile->Texture(store, PictureLook::Plain, 0.4f).texture);
  EXPECT_EQ(store.PictureCount().held, before.held + 5);
  gone.reset();
  EXPECT_EQ(store.PictureCount().held, before.held + 4);

  // Only the smaller copy of the file goes on being drawn.
  frames(Picture::kQuietFrames + 30, [&] {
    fromFile->Texture(store, PictureLook::Plain, 0.4f);
    sameFile->Texture(store, PictureLook::Plain, 1);
  });
  const Picture::Counts quiet = store.PictureCount();
  EXPECT_EQ(quiet.held, before.held + 2);
  EXPECT_EQ(quiet.letGo, before.letGo + 2);
  EXPECT_EQ(quiet.bytes, before.bytes + int64_t{4} * (600 * 550 + 1200 * 1100));

  // Drawn again, each is made again with its pixels: put again from those it was painted with, at once; decoded again
  // from its file on a worker, while a copy at a quarter of its size stands in, so that the frame does not wait.
  const Picture::Drawn again = fromPixels->Texture(store, PictureLook::Plain, 1);
  ASSERT_TRUE(again.texture);
  EXPECT_EQ(DrawnAt(renderer, again, 40, 30), shown);
  const auto sizeOf = [](const Picture::Drawn& drawn) {
    int width = 0, height = 0;
    SDL_QueryTexture(drawn.texture, nullptr, nullptr, &width, &height);
    return std::pair(width, height);
  };
  const int64_t uploads = fromFile->Uploads();
  EXPECT_EQ(sizeOf(fromFile->Texture(store, PictureLook::Plain, 1)), std::pair(300, 275));
  EXPECT_EQ(fromFile->Uploads(), uploads);
  Picture::Drawn whole;
  for (int wait = 0; wait < 500 && sizeOf(whole = fromFile->Texture(store, PictureLook::Plain, 1)).first != 1200;
       ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(sizeOf(whole), std::pair(1200, 1100));
  EXPECT_EQ(fromFile->Uploads(), uploads + 1);
  EXPECT_EQ(DrawnAt(renderer, whole, 40, 30), DrawnAt(renderer, firstWhole, 40, 30));
  EXPECT_EQ(store.PictureCount().held, before.held + 4);
  // Drawn every frame, nothing goes.
  frames(2 * Picture::kQuietFrames, [&] {
    sameFile->Texture(store, PictureLook::Plain, 1);
    fromFile->Texture(store, PictureLook::Plain, 1);
    fromFile->Texture(store, PictureLook::Plain, 0.4f);
    fromPixels->Texture(store, PictureLook::Plain, 1);
  });
  EXPECT_EQ(store.PictureCount().held, before.held + 4);
  EXPECT_EQ(store.PictureCount().letGo, before.letGo + 2);
  // A frame kept as a picture of the window waits for the pixels rather than drawing the small copy.
  frames(Picture::kQuietFrames + 30, [] {});
  store.WaitWhenMadeAgain(true);
  EXPECT_EQ(sizeOf(fromFile->Texture(store, PictureLook::Plain, 1)), std::pair(1200, 1100));
  store.WaitWhenMadeAgain(false);
  fs::remove(file);
}

TEST(Picture, ALargePictureDrawnWellBelowItsSizeIsKeptAtThreeQuartersOfItEachTexelTheAverageOfWhatItCovers) {
  HiddenWindow window(64, 64);
  SDL_Renderer* renderer = window.Renderer();
  RenderStore store(renderer);
  ASSERT_NE(renderer, nullptr);
  // Opaque columns that repeat every four pixels, so that each of three texels made of them has a value of its own.
  constexpr uint8_t kColumns[] = {0, 80, 160, 240};
  const fs::path file = fs::temp_directory_path() / fmt::format("picture-{}-columns.png", getpid());
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1200, 1100, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < surface->h; ++y) {
    auto* row = static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
    for (int x = 0; x < surface->w; ++x) {
      const uint8_t pixel[] = {kColumns[x % 4], uint8_t(255 - kColumns[x % 4]), 128, 255};
      std::copy_n(pixel, 4, row + 4 * x);
    }
  }
  IMG_SavePNG(surface, file.c_str());
  SDL_FreeSurface(surface);
  const Sprite picture = Picture::FromFile(file);
  const auto sizeOf = [&](float scale) {
    int width = 0, height = 0;
    SDL_QueryTexture(picture->Texture(store, PictureLook::Plain, scale).texture, nullptr, nullptr, &width, &height);
    return std::pair(width, height);
  };
  const struct {
    float scale;
    std::pair<int, int> size;
  } cases[] = {
      {1, {1200, 1100}},      // drawn whole
      {0.75f, {1200, 1100}},  // near enough its size
      {0.6f, {900, 825}},     // a backdrop of 900 x 1600 in a window of 540 x 960
      {0.4f, {600, 550}},     // halved, and then drawn at 0.8 of that
      {0.3f, {450, 412}},     // halved, and three quarters of that
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    EXPECT_EQ(sizeOf(c.scale), c.size);
  }
  // Texel for texel: a quarter of a column's share goes to the next texel.
  SDL_SetRenderTarget(renderer, nullptr);
  const SDL_Rect corner{0, 0, 6, 1};
  SDL_Texture* shown = picture->Texture(store, PictureLook::Plain, 0.6f).texture;
  SDL_SetTextureBlendMode(shown, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer, shown, &corner, &corner);
  std::array<uint8_t, 24> pixels{};
  SDL_RenderReadPixels(renderer, &corner, SDL_PIXELFORMAT_RGBA32, pixels.data(), 4 * 6);
  for (int x = 0; x < 6; ++x) {
    constexpr uint8_t kExpected[] = {20, 120, 220};
    EXPECT_EQ(pixels[size_t{4} * x], kExpected[x % 3]) << x;
    EXPECT_EQ(pixels[size_t{4} * x + 1], 255 - kExpected[x % 3]) << x;
  }
  // A picture small enough for the atlas keeps its size.
  const fs::path small = Fixture("icon.png", 400, 300, false);
  const Sprite icon = Picture::FromFile(small);
  int width = 0;
  const Picture::Drawn onPage = icon->Texture(store, PictureLook::Plain, 0.6f);
  SDL_QueryTexture(onPage.texture, nullptr, nullptr, &width, nullptr);
  EXPECT_NEAR((onPage.uv.max.x - onPage.uv.min.x) * static_cast<float>(width), 400, 0.5f);
  fs::remove(file);
  fs::remove(small);
}

TEST(Picture, AWindowMadeAfterAnotherDrawsWhatTheFirstDrewFromTexturesOfItsOwn) {
  // One on a page of the atlas, one too large for it.
  const auto plain = [](int width, int height, std::array<uint8_t, 4> colour) {
    Pixels pixels{width, height, {}};
    for (int i = 0; i < width * height; ++i) pixels.rgba.insert(pixels.rgba.end(), colour.begin(), colour.end());
    return Picture::FromPixels(std::move(pixels));
  };
  const std::array<uint8_t, 4> red{255, 0, 0, 255}, green{0, 255, 0, 255};
  const Sprite pictures[] = {plain(8, 8, red), plain(600, 520, green)};
  std::vector<std::array<uint8_t, 4>> seen;
  for (int window = 0; window < 2; ++window) {
    const HiddenWindow hidden(64, 64);
    SDL_Renderer* renderer = hidden.Renderer();
    RenderStore store(renderer);
    ASSERT_NE(renderer, nullptr);
    for (const Sprite& picture : pictures) {
      const Picture::Drawn drawn = picture->Texture(store, PictureLook::Plain, 1);
      int width = 0, height = 0;
      SDL_QueryTexture(drawn.texture, nullptr, nullptr, &width, &height);
      const Vec2 size = drawn.uv.Size();
      const SDL_Rect from{static_cast<int>(drawn.uv.min.x * width), static_cast<int>(drawn.uv.min.y * height),
                          static_cast<int>(size.x * width), static_cast<int>(size.y * height)};
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
      SDL_RenderClear(renderer);
      SDL_RenderCopy(renderer, drawn.texture, &from, nullptr);
      std::array<uint8_t, 4> pixel{};
      const SDL_Rect at{32, 32, 1, 1};
      SDL_RenderReadPixels(renderer, &at, SDL_PIXELFORMAT_RGBA32, pixel.data(), 4);
      seen.push_back(pixel);
    }
  }
  EXPECT_THAT(seen, ElementsAre(red, green, red, green));
}

TEST(Picture, APictureDecodedAheadToCoverABoxIsDecodedInTheFormItIsDrawnInAndTheDrawTakesIt) {
  HiddenWindow window(64, 64);
  SDL_Renderer* renderer = window.Renderer();
  RenderStore store(renderer);
  ASSERT_NE(renderer, nullptr);
  const fs::path file = Fixture("backdrop.jpg", 1200, 1100, false);
  const struct {
    Vec2 box;
    std::pair<int, int> kept;
  } cases[] = {
      {{600, 550}, {600, 550}},     // halved: drawn at half its size
      {{540, 400}, {600, 550}},     // covering a narrower box, by its width
      {{780, 700}, {900, 825}},     // at three quarters: drawn at 0.65 and too large for the atlas
      {{300, 1100}, {1200, 1100}},  // covering a tall box, by its height: whole
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kept.first);
    const float scale = std::max(c.box.x / 1200, c.box.y / 1100);
    Picture::DecodeAhead({file}, c.box);
    const int64_t kept = int64_t{4} * c.kept.first * c.kept.second;
    for (int wait = 0; wait < 2000 && DecodedAhead::HeldBytes() == 0; ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(DecodedAhead::HeldBytes(), kept) << "decoded in that form, never held whole";
    const Sprite ahead = Picture::FromFile(file);
    const Picture::Drawn drawn = ahead->Texture(store, PictureLook::Plain, scale);
    int width = 0, height = 0;
    SDL_QueryTexture(drawn.texture, nullptr, nullptr, &width, &height);
    EXPECT_EQ(std::pair(width, height), c.kept);
    EXPECT_EQ(DecodedAhead::HeldBytes(), 0) << "taken by the draw";
    // The same texels as a draw that decodes the file itself.
    const Sprite decodedHere = Picture::FromFile(file);
    const Picture::Drawn itself = decodedHere->Texture(store, PictureLook::Plain, scale);
    for (const auto& [x, y] : {std::pair{0, 0}, {31, 17}, {63, 63}}) {
      EXPECT_EQ(DrawnAt(renderer, drawn, x, y), DrawnAt(renderer, itself, x, y)) << x << ", " << y;
    }
  }
  fs::remove(file);
}

TEST(Picture, PicturesThatTheNextFrameDoesNotDrawAreLetGoOfWhenAskedWithoutWaitingTheirQuietFrames) {
  HiddenWindow window(64, 64);
  SDL_Renderer* renderer = window.Renderer();
  RenderStore store(renderer);
  ASSERT_NE(renderer, nullptr);
  const fs::path file = Fixture("covered.png", 1200, 1100, false);
  const Sprite covered = Picture::FromFile(file);
  const Sprite shown = Picture::FromPixels(LargePainted(200)), coveredPainted = Picture::FromPixels(LargePainted(200));
  const auto frame = [&](std::initializer_list<const Sprite*> drawn) {
    store.Trim();
    for (const Sprite* picture : drawn) ASSERT_TRUE((*picture)->Texture(store, PictureLook::Plain, 1).texture);
  };
  frame({&covered, &shown, &coveredPainted});
  const Picture::Counts before = store.PictureCount();
  // Asked for while all three were drawn last: what the next frame draws from stays.
  Picture::LetGoOfUndrawn();
  frame({&shown});
  EXPECT_EQ(store.PictureCount().held, before.held);
  frame({&shown});
  EXPECT_EQ(store.PictureCount().held, before.held - 2);
  EXPECT_EQ(store.PictureCount().letGo, before.letGo + 2);
  // Each is made again when drawn, the one from a file on a worker meanwhile; and asked for once, later frames keep
  // the usual wait.
  for (int wait = 0; wait < 500 && store.PictureCount().held < before.held; ++wait) {
    frame({&covered, &coveredPainted});
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  for (int i = 0; i < 40; ++i) frame({&covered});
  EXPECT_EQ(store.PictureCount().held, before.held);
  fs::remove(file);
}

namespace {

/// The bytes the allocator has handed out and not had back.
int64_t HeldBytes() {
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<int64_t>(heap.uordblks + heap.hblkhd);
}

}  // namespace

TEST(Picture, ATextureDrawnIntoGivesItsBytesBackWhenLetGoOfWhateverItsSize) {
  HiddenWindow window(64, 64);
  SDL_Renderer* renderer = window.Renderer();
  RenderStore store(renderer);
  ASSERT_NE(renderer, nullptr);
  // Each of a size of its own, as the painter's pictures of what it drew are: a MiB each, 32 MiB in all.
  constexpr int kPictures = 32;
  const int64_t before = HeldBytes();
  for (int i = 0; i < kPictures; ++i) {
    const std::shared_ptr<SDL_Texture> picture = store.Target(512 + i, 512);
    ASSERT_EQ(SDL_SetRenderTarget(renderer, picture.get()), 0);
    SDL_SetRenderDrawColor(renderer, 10, 20, 30, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderPresent(renderer);
  }
  SDL_RenderPresent(renderer);
  EXPECT_LT(HeldBytes() - before, int64_t{4} << 20);
}

TEST(Picture, AClipsPictureLetsGoOfEachFrameOnceItIsInTheTextureAndKeepsNoCopyOfTheTexturesPixels) {
  HiddenWindow window(64, 64);
  SDL_Renderer* renderer = window.Renderer();
  RenderStore store(renderer);
  ASSERT_NE(renderer, nullptr);
  constexpr int kWidth = 540, kHeight = 960;
  const auto kFrame = static_cast<int64_t>(Planes::BytesFor(kWidth, kHeight));
  const Sprite clip = Picture::Streaming(kWidth, kHeight);
  const auto frame = [&](uint8_t shade) {
    return std::make_shared<const Planes>(Planes{kWidth, kHeight, std::vector<uint8_t>(kFrame, shade)});
  };
  const int64_t before = HeldBytes();
  std::weak_ptr<const Planes> shown;
  for (uint8_t shade = 10; shade < 70; shade += 10) {
    auto next = frame(shade);
    shown = next;
    clip->SetFrame(std::move(next));
    EXPECT_FALSE(shown.expired()) << "held until it is drawn";
    const Picture::Drawn drawn = clip->Texture(store, PictureLook::Plain, 1);
    ASSERT_NE(drawn.texture, nullptr);
    EXPECT_TRUE(shown.expired()) << "held after it went into the texture";
  }
  // The renderer's texture, and nothing more of a frame's size: a streaming texture would keep a copy beside it, and
  // so would a frame turned into colours whole.
  EXPECT_LT(HeldBytes() - before, int64_t{4} * kWidth * kHeight + kFrame / 2);
  EXPECT_EQ(clip->Uploads(), 6);
}

TEST(Picture, AClipsPictureShowsItsFramesColoursInEveryRow) {
  HiddenWindow window(64, 64);
  SDL_Renderer* renderer = window.Renderer();
  RenderStore store(renderer);
  ASSERT_NE(renderer, nullptr);
  // Odd sides, and taller than the rows that go into the texture at a time, so that every band and the short last one
  // with its half row of colour are met.
  constexpr int kWidth = 37, kHeight = 101;
  Planes planes{kWidth, kHeight, std::vector<uint8_t>(Planes::BytesFor(kWidth, kHeight))};
  const size_t bright = size_t{kWidth} * kHeight;
  // Brightness and colour that differ from row to row, so that a band put in the wrong place shows.
  for (size_t i = 0; i < planes.bytes.size(); ++i)
    planes.bytes[i] = static_cast<uint8_t>(i < bright ? 16 + (i * 7) % 220 : 40 + ((i - bright) * 13) % 180);
  const Pixels wanted = planes.ToPixels();
  const Sprite clip = Picture::Streaming(kWidth, kHeight);
  clip->SetFrame(std::make_shared<const Planes>(std::move(planes)));
  const Picture::Drawn drawn = clip->Texture(store, PictureLook::Plain, 1);
  ASSERT_NE(drawn.texture, nullptr);
  EXPECT_TRUE(drawn.opaque);

  // Drawn texel for pixel into a target of its size, and read back.
  SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
  ASSERT_NE(target, nullptr);
  SDL_SetRenderTarget(renderer, target);
  SDL_SetTextureBlendMode(drawn.texture, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer, drawn.texture, nullptr, nullptr);
  Pixels seen{kWidth, kHeight, std::vector<uint8_t>(size_t{4} * kWidth * kHeight)};
  ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, seen.rgba.data(), 4 * kWidth), 0);
  SDL_SetRenderTarget(renderer, nullptr);
  SDL_DestroyTexture(target);
  int worst = 0, worstRow = -1;
  for (size_t i = 0; i < seen.rgba.size(); ++i) {
    const int off = std::abs(seen.rgba[i] - wanted.rgba[i]);
    if (off > worst) worst = off, worstRow = static_cast<int>(i / (4 * kWidth));
  }
  EXPECT_LE(worst, 1) << "worst in row " << worstRow;
}
