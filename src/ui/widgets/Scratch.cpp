/*
 * Lets the player rub on a picture by changing a copy of its pixels in memory, with Apply after
 * each batch of changes. One kind erases along the pointer's strokes; the other paints a circle
 * under the pointer and picks the colour by how often a pixel was passed over before. Both turn
 * pointer positions into pixels with ToPixel, and SetPixel ignores places outside the picture.
 */
#include "ui/widgets/Scratch.h"

#include "engine/scene/Input.h"

namespace {

/// The corner that shows the first colour from the start.
constexpr int kSampleWidth = 200, kSampleHeight = 100;

}  // namespace

ScratchImage::ScratchImage(const Picture& picture) : pixels_(picture.ReadPixels()) {
  SetSprite(Picture::FromPixels(pixels_)).SetMode(ImageMode::Stretch).SetSize(picture.Size()).SetHitTarget(true);
}

Color ScratchImage::PixelAt(int x, int y) const {
  const auto channel = [&](size_t i) { return static_cast<float>(pixels_.rgba.at(ByteAt(x, y) + i)) / 255; };
  return {channel(0), channel(1), channel(2), channel(3)};
}

// Stores the colour multiplied by its alpha: red at alpha 0.5 becomes 128, 0, 0, 128. PixelAt
// gives back these multiplied values.
void ScratchImage::SetPixel(int x, int y, Color color) {
  if (!Inside(x, y)) return;
  size_t at = ByteAt(x, y);
  for (const float channel : {color.r, color.g, color.b, 1.0f}) {
    pixels_.rgba[at++] = static_cast<uint8_t>(std::lround(channel * color.a * 255));
  }
}

// Scales from the box on screen to the picture: 50 into a box 200 wide that shows 400 pixels is
// pixel 100. Floor keeps a point just left of the box at -1, outside, where a plain cast would
// make it 0.
Vec2 ScratchImage::ToPixel(Vec2 world) const {
  const Rect box = LocalRect();
  if (box.IsEmpty()) return {};
  const Vec2 inBox = (ToLocal(world) - box.min) * GetSprite()->Size();
  return {std::floor(inBox.x / box.Size().x), std::floor(inBox.y / box.Size().y)};
}

void UIEraserTexture::Reset() {
  pixels_ = whole_;
  Apply();
}

bool UIEraserTexture::OnPointerDown(const PointerEvent& event) {
  // Set before the move is handled, or the first touch would erase from the end of the last
  // stroke.
  start_ = ToPixel(event.position);
  OnPointerMove(event);
  return true;
}

void UIEraserTexture::OnPointerMove(const PointerEvent& event) {
  const Vec2 end = ToPixel(event.position), start = std::exchange(start_, end);
  // The loops below leave out their upper bounds, so the end point is erased here.
  Erase(static_cast<int>(end.x), static_cast<int>(end.y));
  const auto [left, right] = std::minmax({static_cast<int>(start.x), static_cast<int>(end.x)});
  const auto [bottom, top] = std::minmax({static_cast<int>(start.y), static_cast<int>(end.y)});
  // A level or upright stroke spans no area, but still rubs along its line.
  for (int x = left; x < std::max(right, left + 1); ++x) {
    for (int y = bottom; y < std::max(top, bottom + 1); ++y) Erase(x, y);
  }
  Apply();
}

void UIEraserTexture::Erase(int left, int bottom) {
  for (int x = left; x < left + brushScale_; ++x) {
    for (int y = bottom; y < bottom + brushScale_; ++y) {
      if (!Inside(x, y)) return;
      SetPixel(x, y, kClear);
    }
  }
}

ChangeTexturePixel::ChangeTexturePixel(const Picture& picture, Color firstPass, Color laterPass, int radius)
    : ScratchImage(picture),
      firstPass_(firstPass),
      laterPass_(laterPass),
      radius_(radius),
      states_(static_cast<size_t>(pixels_.width) * pixels_.height) {
  for (int x = 0; x < kSampleWidth; ++x) {
    for (int y = 0; y < kSampleHeight; ++y) SetPixel(x, y, firstPass_);
  }
  Apply();
}

void ChangeTexturePixel::Update() {
  if (!Input::IsPointerDown()) return;
  const Vec2 pixel = ToPixel(Input::LastEvent().position);
  ChangePixelColorByCircle(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
}

void ChangeTexturePixel::ForEachInCircle(int x, int y, int radius,
                                         const std::function<void(int, int, TexturePixel&)>& visit) {
  // States lie column by column: in a picture 100 high, column 2, row 5 is at 205. Whatever sizes
  // or reads states_ has to keep to this order.
  const auto at = [&](int column, int row) { visit(column, row, states_[column * pixels_.height + row]); };
  for (int i = -radius; i < radius; ++i) {
    for (int j = -radius; j < radius; ++j) {
      if (i * i + j * j > radius * radius || !Inside(x + j, y + i)) continue;
      at(x + j, y + i);
      // The last column repeats what happens to column 0, so both edges take the same colour.
      if (x + j == 0) at(pixels_.width - 1, y + i);
    }
  }
}

// A pass ends when the brush leaves a pixel, not with each frame over it. While covered, a pixel
// has scratchedCurrent set and takes the same colour again. On the first call that misses it,
// scratchedPrevious is still set, so its count goes from 0 to 1 and the next visit paints
// laterPass_.
void ChangeTexturePixel::ChangePixelColorByCircle(int x, int y) {
  ForEachInCircle(x, y, radius_, [this](int column, int row, TexturePixel& pixel) {
    SetPixel(column, row, pixel.scratchedTime < 1 ? firstPass_ : laterPass_);
    pixel.scratchedCurrent = true;
  });
  Apply();
  // The wider circle reaches pixels that the brush has just left, which the painting circle no
  // longer visits.
  ForEachInCircle(x, y, radius_ * 2, [](int, int, TexturePixel& pixel) {
    if (pixel.scratchedPrevious && !pixel.scratchedCurrent) ++pixel.scratchedTime;
    pixel.scratchedPrevious = std::exchange(pixel.scratchedCurrent, false);
  });
}

// Paints the edge without touching its states, so the count of passes stays as it was.
void ChangeTexturePixel::PaintLastColumn() {
  for (int y = 0; y < pixels_.height; ++y) SetPixel(pixels_.width - 1, y, firstPass_);
  Apply();
}
