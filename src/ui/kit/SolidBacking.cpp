#include "ui/kit/SolidBacking.h"

namespace kit {
namespace {

/// Taller than the atlas takes a picture, so that it has a texture of its own, which is what lets it be drawn
/// without blending; and as tall as a window, so that its rows come out as the shape's gradient would.
constexpr int kWidth = 4, kHeight = 1024;

Sprite Gradient(Fill fill) {
  Pixels pixels{kWidth, kHeight, std::vector<uint8_t>(size_t{4} * kWidth * kHeight)};
  const auto byte = [](float channel) { return static_cast<uint8_t>(Clamp01(channel) * 255 + 0.5f); };
  for (int row = 0; row < kHeight; ++row) {
    const Color color = Lerp(fill.top, fill.bottom, (row + 0.5f) / kHeight);
    for (int column = 0; column < kWidth; ++column) {
      uint8_t* pixel = pixels.rgba.data() + 4 * (size_t{kWidth} * row + column);
      pixel[0] = byte(color.r), pixel[1] = byte(color.g), pixel[2] = byte(color.b), pixel[3] = 255;
    }
  }
  return Picture::FromPixels(std::move(pixels));
}

}  // namespace

Image& SolidBacking(Node& parent, Fill fill) {
  auto& backing = parent.Add<Image>("backing");
  backing.SetSprite(Gradient(fill)).SetMode(ImageMode::Stretch);
  backing.Stretch().SetSiblingIndex(0).SetHitTarget(true).SetStill(true);
  return backing;
}

}  // namespace kit
