#include "engine/draw/Picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <malloc.h>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <mutex>
#include <set>

#include <fstream>

#include "engine/draw/Atlas.h"
#include "engine/draw/DecodedAhead.h"
#include "engine/draw/PictureFile.h"
#include "engine/draw/RenderStore.h"
#include "engine/draw/Textures.h"

namespace engine {
namespace {

constexpr int kSmallestSide = 8;
/// A large picture drawn at less than this share of its size, once halved as far as it goes, is kept at three quarters
/// of it.
constexpr float kReducedBelow = 0.72f;

/// A picture's pixels are large and short-lived while it is decoded, halved and put on a page: blocks of a megabyte
/// and more are mapped on their own, so that their memory goes back as soon as they are freed instead of staying with
/// the process. Without the fixed threshold the allocator raises it after the first such block and keeps the rest.
/// The fixed threshold would also have the free top of the heap handed back at every frame, and taken again, at the
/// cost of the renderer's threads waiting on each change of the map: up to 16 MiB of it stays.
[[maybe_unused]] const bool kLargeBlocksMapped =
    mallopt(M_MMAP_THRESHOLD, 1 << 20) == 1 && mallopt(M_TRIM_THRESHOLD, 16 << 20) == 1;
/// Texels of repeated edge around a picture on a page, as wide as the filter reaches.
constexpr int kBorder = 2;

/// The bytes of the textures that `CreateTexture` made and that are still held.
std::atomic<int64_t> textureBytes = 0;

std::optional<Vec2> ReadSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const auto number = [&](int bytes) {
    uint32_t value = 0;
    while (bytes-- > 0) value = value << 8 | static_cast<uint8_t>(in.get());
    return value;
  };
  const uint32_t magic = number(2);
  if (magic == 0x8950) {  // PNG: the size opens the first chunk.
    in.seekg(16);
    const auto width = static_cast<float>(number(4)), height = static_cast<float>(number(4));
    if (in) return Vec2{width, height};
  }
  while (magic == 0xffd8 && in) {  // JPEG: the size is in the start-of-frame segment.
    const uint32_t marker = number(2), length = number(2);
    if (marker >= 0xffc0 && marker <= 0xffc2) {
      in.ignore(1);
      const auto height = static_cast<float>(number(2)), width = static_cast<float>(number(2));
      if (in) return Vec2{width, height};
    }
    in.ignore(std::max(length, 2u) - 2);
  }
  return std::nullopt;
}

void Premultiply(uint8_t* rgba, size_t bytes) {
  for (size_t i = 0; i < bytes; i += 4) {
    for (int c = 0; c < 3; ++c) rgba[i + c] = rgba[i + c] * rgba[i + 3] / 255;
  }
}

Pixels Halved(const Pixels& from) {
  if (from.width < 2 || from.height < 2) return from;
  Pixels to{from.width / 2, from.height / 2};
  to.rgba.resize(size_t{4} * to.width * to.height);
  uint8_t* out = to.rgba.data();
  for (int y = 0; y < to.height; ++y) {
    const uint8_t* upper = &from.rgba[size_t{8} * y * from.width];
    const uint8_t* lower = upper + size_t{4} * from.width;
    for (int x = 0; x < to.width; ++x, upper += 8, lower += 8) {
      for (int c = 0; c < 4; ++c) *out++ = (upper[c] + upper[c + 4] + lower[c] + lower[c + 4] + 2) / 4;
    }
  }
  return to;
}

/// Three quarters of the pixels on each side, each of them the average of the 4/3 x 4/3 pixels that it covers. It
/// holds no more than two rows beside the two pictures.
Pixels ThreeQuarters(const Pixels& from) {
  if (from.width < 4 || from.height < 4) return from;
  Pixels to{from.width * 3 / 4, from.height * 3 / 4};
  to.rgba.resize(size_t{4} * to.width * to.height);
  // Of each four pixels, the first texel takes three quarters of the first and one of the second, the next half of the
  // second and of the third, the last one quarter of the third and three of the fourth.
  struct Taps {
    int first, second, firstWeight;
  };
  const auto taps = [](int at, int side) {
    const int step = at % 3, first = std::min(at / 3 * 4 + step, side - 1);
    return Taps{first, std::min(first + 1, side - 1), 3 - step};
  };
  // A row reduced across, each sum four times as large as its average.
  const auto across = [&](int y, std::vector<uint16_t>& sums) {
    const uint8_t* row = &from.rgba[size_t{4} * y * from.width];
    uint16_t* out = sums.data();
    for (int x = 0; x < to.width; ++x) {
      const Taps tap = taps(x, from.width);
      for (int c = 0; c < 4; ++c) {
        *out++ = static_cast<uint16_t>(row[4 * tap.first + c] * tap.firstWeight +
                                       row[4 * tap.second + c] * (4 - tap.firstWeight));
      }
    }
  };
  std::vector<uint16_t> upper(size_t{4} * to.width), lower(size_t{4} * to.width);
  uint8_t* out = to.rgba.data();
  for (int y = 0; y < to.height; ++y) {
    const Taps tap = taps(y, from.height);
    across(tap.first, upper);
    across(tap.second, lower);
    for (size_t i = 0; i < upper.size(); ++i) {
      *out++ = static_cast<uint8_t>((upper[i] * tap.firstWeight + lower[i] * (4 - tap.firstWeight) + 8) / 16);
    }
  }
  return to;
}

}  // namespace

/// The file's pixels, halved `halvings` times. The first halving is made as the rows are converted, two at a time, so
/// that a large picture drawn small is never held whole at four bytes a pixel beside its decoded form: a backdrop of
/// 1080 x 2400 took 17 MiB at once, now 10.
Pixels DecodePicture(const std::filesystem::path& file, int halvings) {
  // SDL shares its pixel formats between surfaces without a lock: one decode at a time, whichever thread it is on.
  static std::mutex decoding;
  std::unique_lock one(decoding);
  using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
  Surface loaded(IMG_Load(file.c_str()), SDL_FreeSurface);
  const auto failed = [&] {
    Log::Error("cannot decode {}: {}", file.string(), SDL_GetError());
    return Pixels{1, 1, {0, 0, 0, 0}};
  };
  if (!loaded) return failed();
  const bool premultiply = file.extension() != ".jpg";
  // Palettes and colour keys need SDL's own conversion, of the whole surface.
  if (SDL_ISPIXELFORMAT_INDEXED(loaded->format->format) || SDL_HasColorKey(loaded.get())) {
    loaded.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!loaded) return failed();
  }
  const int width = loaded->w, height = loaded->h;
  const bool halveHere = halvings > 0 && width >= 2 && height >= 2;
  const int rowsAtOnce = halveHere ? 2 : height;
  Pixels pixels{halveHere ? width / 2 : width, halveHere ? height / 2 : height};
  pixels.rgba.resize(size_t{4} * pixels.width * pixels.height);
  std::vector<uint8_t> rows(halveHere ? size_t{8} * width : 0);
  for (int y = 0; y + rowsAtOnce <= height; y += rowsAtOnce) {
    const auto* from = static_cast<const uint8_t*>(loaded->pixels) + static_cast<size_t>(y) * loaded->pitch;
    uint8_t* to = halveHere ? rows.data() : &pixels.rgba[size_t{4} * y * width];
    if (SDL_ConvertPixels(width, rowsAtOnce, loaded->format->format, from, loaded->pitch, SDL_PIXELFORMAT_RGBA32, to,
                          width * 4) != 0) {
      return failed();
    }
    if (premultiply) Premultiply(to, size_t{4} * rowsAtOnce * width);
    if (!halveHere) continue;
    const Pixels pair = Halved(Pixels{width, 2, std::move(rows)});
    std::ranges::copy(pair.rgba, pixels.rgba.begin() + static_cast<ptrdiff_t>(size_t{4} * (y / 2) * pixels.width));
    rows.assign(size_t{8} * width, 0);
  }
  loaded.reset();
  one.unlock();
  for (int i = halveHere ? 1 : 0; i < halvings; ++i) pixels = Halved(pixels);
  return pixels;
}

namespace {

/// The form in which a picture is kept when drawn at a scale: halved while drawn below 0.55 of its size, and then, for
/// one from a file that is too large for the atlas and still drawn well below its size, reduced to three quarters.
struct Form {
  int halvings = 0;
  bool reduced = false;
};

Form FormAt(Vec2 size, float scale, bool fromFile) {
  Form form;
  Vec2 halved = size;
  for (float side = std::min(size.x, size.y); scale < 0.55f && side > kSmallestSide; side /= 2) {
    scale *= 2;
    halved = halved * 0.5f;
    ++form.halvings;
  }
  // A backdrop of 900 x 1600 in a window of 540 x 960 is drawn at 0.6: kept at three quarters, it takes 44% fewer
  // bytes and is still drawn smaller than its texels.
  form.reduced = fromFile && scale < kReducedBelow && std::max(halved.x, halved.y) > Atlas::kLargestSide;
  return form;
}

/// The file's pixels in that form.
Pixels DecodeInForm(const std::filesystem::path& file, Form form) {
  Pixels pixels = DecodePicture(file, form.halvings);
  return form.reduced ? ThreeQuarters(pixels) : pixels;
}

Pixels DecodeWhole(const std::filesystem::path& file) { return DecodePicture(file, 0); }

/// Pixels decoded ahead, whole or already halved, halved to the size of `halvings` from `wholeWidth`; nothing when they
/// were halved further than that.
std::optional<Pixels> HalvedTo(Pixels pixels, int halvings, int wholeWidth) {
  int width = wholeWidth;
  for (int i = 0; i < halvings && width >= 2; ++i) width /= 2;
  while (pixels.width > width && pixels.width >= 2 && pixels.height >= 2) pixels = Halved(pixels);
  if (pixels.width < width) return std::nullopt;
  return pixels;
}

/// Pixels decoded ahead, in `form`: as they are when they were decoded in it, else halved and reduced from a larger
/// form; nothing when they are smaller. Three quarters of a width lies between it and its half, so a reduced form is
/// never mistaken for a halved one.
std::optional<Pixels> InForm(Pixels pixels, Form form, int wholeWidth) {
  if (form.reduced) {
    int width = wholeWidth;
    for (int i = 0; i < form.halvings && width >= 2; ++i) width /= 2;
    if (width >= 4 && pixels.width == width * 3 / 4) return pixels;
  }
  std::optional<Pixels> halved = HalvedTo(std::move(pixels), form.halvings, wholeWidth);
  if (halved && form.reduced) *halved = ThreeQuarters(*halved);
  return halved;
}

/// Taken from the workers where it was decoded ahead.
Pixels Decode(const std::filesystem::path& file, Form form, int wholeWidth) {
  if (std::optional<Pixels> ahead = DecodedAhead::Take(file)) {
    if (auto kept = InForm(std::move(*ahead), form, wholeWidth)) return std::move(*kept);
  }
  return DecodeInForm(file, form);
}

/// Averages each pixel with its neighbours along (dx, dy).
Pixels Smeared(const Pixels& from, int dx, int dy) {
  constexpr int kReach = 2;
  Pixels to = from;
  for (int y = 0; y < from.height; ++y) {
    for (int x = 0; x < from.width; ++x) {
      int sum[4] = {};
      for (int i = -kReach; i <= kReach; ++i) {
        const size_t at =
            std::clamp(y + i * dy, 0, from.height - 1) * from.width + std::clamp(x + i * dx, 0, from.width - 1);
        for (int c = 0; c < 4; ++c) sum[c] += from.rgba[at * 4 + c];
      }
      for (int c = 0; c < 4; ++c) to.rgba[(y * from.width + x) * 4 + c] = (sum[c] + kReach) / (2 * kReach + 1);
    }
  }
  return to;
}

void ApplyLook(Pixels& pixels, PictureLook look) {
  if (look == PictureLook::Plain) return;
  for (size_t i = 0; i < pixels.rgba.size(); i += 4) {
    uint8_t* p = &pixels.rgba[i];
    p[0] = p[1] = p[2] = look == PictureLook::White ? p[3] : (77 * p[0] + 150 * p[1] + 29 * p[2]) / 256;
  }
}

}  // namespace

/// The asks of `LetGoOfUndrawn`, which each store answers at its next trim.
std::atomic<int64_t> lettingGoAsked = 0;

namespace {

/// The last stamp of a picture's pixels given, and how often one was given to pixels that changed.
std::atomic<uint64_t> lastStamp = 0, pixelChanges = 0;

uint64_t NextStamp() { return ++lastStamp; }

}  // namespace

uint64_t Picture::AnyChanges() { return pixelChanges; }

void Picture::ChangedPixels() {
  changes_ = NextStamp();
  ++pixelChanges;
}

void Picture::Follow(const Picture& source) {
  for (RenderStore* store : std::exchange(stores_, {})) store->Forget(*this);
  size_ = source.size_;
  file_ = source.file_;
  pixels_ = source.pixels_;
  repainted_ = true;
  ChangedPixels();
}

Picture::Picture() : changes_(NextStamp()) {}

Picture::Picture(const Picture& other)
    : enable_shared_from_this(),
      size_(other.size_),
      file_(other.file_),
      blur_(other.blur_),
      pixels_(other.pixels_),
      repainted_(other.repainted_),
      streaming_(other.streaming_),
      frame_(other.frame_),
      changes_(NextStamp()) {}

Picture::~Picture() {
  for (RenderStore* store : std::exchange(stores_, {})) store->Forget(*this);
  // Decoded ahead for a screen that went without drawing it, such as the launch screen when it is passed over.
  if (!file_.empty() && !blur_) DecodedAhead::Drop(file_);
}

void Picture::LetGoOfUndrawn() { ++lettingGoAsked; }

int64_t Picture::LetGoAsked() { return lettingGoAsked; }

std::shared_ptr<SDL_Texture> MadeTexture(SDL_Renderer* renderer, int width, int height, bool target,
                                         std::function<void(SDL_Texture*)> beforeGone) {
  const int access = target ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC;
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, access, width, height);
  if (!texture) return nullptr;
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  const int64_t bytes = int64_t{4} * width * height;
  textureBytes += bytes;
  return {texture, [bytes, beforeGone = std::move(beforeGone)](SDL_Texture* texture) {
            textureBytes -= bytes;
            if (beforeGone) beforeGone(texture);
            SDL_DestroyTexture(texture);
          }};
}

std::shared_ptr<SDL_Texture> CreateTexture(SDL_Renderer* renderer, int width, int height) {
  return MadeTexture(renderer, width, height, false, nullptr);
}

int64_t TextureBytes() { return textureBytes; }

Sprite Picture::FromFile(const std::filesystem::path& file) {
  const auto size = ReadSize(file);
  if (!size || size->x < 1 || size->y < 1) return nullptr;
  auto picture = std::make_shared<Picture>();
  picture->size_ = *size;
  picture->file_ = file;
  return picture;
}

Sprite Picture::FromPixels(Pixels pixels) {
  auto picture = std::make_shared<Picture>();
  picture->size_ = {static_cast<float>(pixels.width), static_cast<float>(pixels.height)};
  picture->pixels_ = std::move(pixels);
  return picture;
}

void Picture::SetPixels(Pixels pixels) {
  repainted_ = true;
  for (RenderStore* store : std::exchange(stores_, {})) store->Forget(*this);
  size_ = {static_cast<float>(pixels.width), static_cast<float>(pixels.height)};
  pixels_ = std::move(pixels);
  file_.clear();
  ChangedPixels();
  // Whoever shows the blurred copy shows it blurred from these pixels now.
  if (blurred_) blurred_->Follow(*this);
}

Sprite Picture::Streaming(int width, int height) {
  auto picture = std::make_shared<Picture>();
  picture->streaming_ = true;
  picture->size_ = {static_cast<float>(width), static_cast<float>(height)};
  return picture;
}

namespace {

/// Rows of a clip's picture turned into colours at a time, on their way into its texture: a small buffer, where a
/// whole frame of RGBA would be another 2 MiB beside the texture. Even, so that each band starts on a row of colour.
constexpr int kBandRows = 48;

/// Puts `shown` into `texture`, an RGBA one of its size, band by band.
void UploadInBands(SDL_Texture* texture, const Planes& shown) {
  const int width = shown.width, height = shown.height, colourWidth = (width + 1) / 2;
  const uint8_t* y = shown.bytes.data();
  const uint8_t* u = y + static_cast<ptrdiff_t>(width) * height;
  const uint8_t* v = u + static_cast<ptrdiff_t>(colourWidth) * ((height + 1) / 2);
  std::vector<uint8_t> band(Planes::BytesFor(width, kBandRows)), rgba(size_t{4} * width * kBandRows);
  SDL_SetYUVConversionMode(SDL_YUV_CONVERSION_BT601);
  for (int top = 0; top < height; top += kBandRows) {
    const int rows = std::min(kBandRows, height - top), colourRows = (rows + 1) / 2;
    // The band's planes one after another, as the converter reads them.
    uint8_t* into = band.data();
    const auto take = [&into](const uint8_t* from, size_t bytes) {
      std::memcpy(into, from, bytes);
      into += bytes;
    };
    take(y + static_cast<ptrdiff_t>(top) * width, static_cast<size_t>(rows) * width);
    take(u + static_cast<ptrdiff_t>(top / 2) * colourWidth, static_cast<size_t>(colourRows) * colourWidth);
    take(v + static_cast<ptrdiff_t>(top / 2) * colourWidth, static_cast<size_t>(colourRows) * colourWidth);
    if (SDL_ConvertPixels(width, rows, SDL_PIXELFORMAT_IYUV, band.data(), width, SDL_PIXELFORMAT_RGBA32, rgba.data(),
                          4 * width) != 0) {
      return;
    }
    const SDL_Rect rect{0, top, width, rows};
    SDL_UpdateTexture(texture, &rect, rgba.data(), 4 * width);
  }
}

}  // namespace

Planes Planes::Black(int width, int height) {
  Planes black{width, height, std::vector<uint8_t>(BytesFor(width, height), 128)};
  std::fill_n(black.bytes.begin(), static_cast<ptrdiff_t>(width) * height, uint8_t{16});
  return black;
}

Pixels Planes::ToPixels() const {
  Pixels pixels{width, height, std::vector<uint8_t>(size_t{4} * width * height)};
  SDL_SetYUVConversionMode(SDL_YUV_CONVERSION_BT601);
  if (bytes.size() != BytesFor(width, height) ||
      SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_IYUV, bytes.data(), width, SDL_PIXELFORMAT_RGBA32,
                        pixels.rgba.data(), 4 * width) != 0) {
    for (size_t alpha = 3; alpha < pixels.rgba.size(); alpha += 4) pixels.rgba[alpha] = 255;
  }
  return pixels;
}

void Picture::SetFrame(std::shared_ptr<const Planes> frame) {
  if (!streaming_ || !frame || frame->width != size_.x || frame->height != size_.y ||
      frame->bytes.size() != Planes::BytesFor(frame->width, frame->height)) {
    return;
  }
  frame_ = std::move(frame);
  ChangedPixels();
  for (RenderStore* store : stores_) {
    store->HeldFor(*this).frameUploaded = false;
    ++store->pictures_.changes;
  }
}

Sprite Picture::Blurred() {
  if (!blurred_) {
    blurred_ = std::make_shared<Picture>(*this);
    blurred_->blur_ = true;
  }
  return blurred_;
}

void Picture::DecodeAhead(const std::vector<std::filesystem::path>& files, std::optional<Vec2> covering) {
  // SDL works out the processor's features on their first use, and SDL_image its decoders, without a lock; the
  // workers may start before SDL does. Read here first, they are never half-written when the audio's start reads them
  // to choose its converters, which it does once: a race there left a run of the game with no sound at all.
  static const bool ready = [] {
    SDL_HasSSE2();
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    return true;
  }();
  (void)ready;
  if (!covering) return DecodedAhead::Start(files, DecodeWhole);
  DecodedAhead::Start(files, [box = *covering](const std::filesystem::path& file) {
    const std::optional<Vec2> size = ReadSize(file);
    if (!size || size->x < 1 || size->y < 1) return DecodeWhole(file);
    return DecodeInForm(file, FormAt(*size, std::max(box.x / size->x, box.y / size->y), true));
  });
}

Pixels Picture::ReadPixels() const {
  if (streaming_) {
    const int width = static_cast<int>(size_.x), height = static_cast<int>(size_.y);
    return (frame_ ? *frame_ : Planes::Black(width, height)).ToPixels();
  }
  Pixels pixels = file_.empty() ? pixels_ : Decode(file_, {}, static_cast<int>(size_.x));
  if (!blur_) return pixels;
  pixels = Halved(Halved(Halved(pixels)));
  for (int pass = 0; pass < 2; ++pass) pixels = Smeared(Smeared(pixels, 1, 0), 0, 1);
  return pixels;
}

Picture::Drawn Picture::Texture(RenderStore& store, PictureLook look, float scale) const {
  // A texture is drawn only by the renderer that made it: another store, such as a new window's, makes its own, as at
  // a first draw.
  Held& held = store.HeldFor(*this);
  SDL_Renderer* renderer = store.Renderer();
  int64_t& changes = store.pictures_.changes;
  if (streaming_ && look == PictureLook::Plain && !blur_) {
    const int width = static_cast<int>(size_.x), height = static_cast<int>(size_.y);
    if (!held.stream) {
      // Filled anew each time rather than locked, so it needs no copy of its pixels beside the renderer's, which a
      // streaming texture keeps. RGBA, not the decoder's planes: a software renderer turns planes into colours at
      // every pixel of every frame that it draws, which costs a window-filling clip more than half a frame again.
      held.stream = CreateTexture(renderer, width, height);
      if (!held.stream) return {};
      held.frameUploaded = false;
    }
    if (!held.frameUploaded) {
      const Planes black = frame_ ? Planes{} : Planes::Black(width, height);
      UploadInBands(held.stream.get(), frame_ ? *frame_ : black);
      held.frameUploaded = true;
      ++uploads_;
      ++changes;
      // The textures hold them now; the frame's pixels go back to the clip at once rather than at the next frame,
      // once no other store that draws the clip is yet to take them.
      const auto uploaded = [&](RenderStore* other) { return other->pictures_.held.at(this).frameUploaded; };
      if (std::ranges::all_of(stores_, uploaded)) frame_.reset();
    }
    return {held.stream.get(), {{0, 0}, {1, 1}}, true};
  }
  const bool fromFile = !file_.empty() && !blur_;
  // A blurred picture is drawn from its own small copy, whatever the scale.
  const Form form = blur_ ? Form{} : FormAt(size_, scale, fromFile);
  const int wholeWidth = static_cast<int>(size_.x);
  Copy& copy = held.copies[{look, 2 * form.halvings + (form.reduced ? 1 : 0)}];
  copy.used = store.pictures_.frame;
  const bool wait = store.pictures_.wait;
  if (copy.own || (copy.region && copy.region->Use())) return copy.drawn;
  std::optional<Pixels> decoded;
  if (fromFile && !copy.standIn.rgba.empty()) {
    // Let go of while nothing drew it: made again on a worker while the small copy stands in, so that a screen that
    // comes back does not wait for its backdrop.
    std::optional<Pixels> ahead = wait ? DecodedAhead::Take(file_) : DecodedAhead::TakeIfDone(file_);
    if (!ahead && !wait) {
      DecodedAhead::Start({file_}, [form](const std::filesystem::path& file) { return DecodeInForm(file, form); });
      if (!copy.standInTexture) {
        copy.standInTexture = CreateTexture(renderer, copy.standIn.width, copy.standIn.height);
        SDL_UpdateTexture(copy.standInTexture.get(), nullptr, copy.standIn.rgba.data(), copy.standIn.width * 4);
      }
      return {copy.standInTexture.get(), {{0, 0}, {1, 1}}, copy.drawn.opaque};
    }
    if (ahead) decoded = InForm(std::move(*ahead), form, wholeWidth);
    if (!decoded) decoded = DecodeInForm(file_, form);
    copy.standInTexture.reset();
    // A drawing made with the small copy is made again.
    ++uploads_;
    ++changes;
  }
  // A picture painted again is made anew in a texture that may lie where the last one did: what was drawn with it is
  // drawn again, as it would be had its texture moved.
  if (repainted_) {
    ++uploads_;
    ++changes;
  }
  Pixels pixels = decoded ? std::move(*decoded) : fromFile ? Decode(file_, form, wholeWidth) : ReadPixels();
  for (int i = 0; i < form.halvings && !fromFile; ++i) pixels = Halved(pixels);
  ApplyLook(pixels, look);
  // A reduced copy keeps a texture of its own, as the picture did, rather than crowding the pages.
  if (!repainted_ && !form.reduced) {
    if ((copy.region = store.Pages().Put(pixels, kBorder))) return copy.drawn = {copy.region->page, copy.region->uv};
  }
  copy.own = CreateTexture(renderer, pixels.width, pixels.height);
  SDL_UpdateTexture(copy.own.get(), nullptr, pixels.rgba.data(), pixels.width * 4);
  if (fromFile && copy.standIn.rgba.empty()) {
    copy.standIn = Halved(Halved(pixels));
  }
  bool opaque = true;
  for (size_t alpha = 3; alpha < pixels.rgba.size() && opaque; alpha += 4) opaque = pixels.rgba[alpha] == 255;
  return copy.drawn = {copy.own.get(), {{0, 0}, {1, 1}}, opaque};
}

}  // namespace engine
