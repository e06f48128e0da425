#pragma once

#include "core/Prelude.h"
#include "engine/widgets/Image.h"

/// An image of its own copy of a picture, at the picture's size, which the finger paints on. Pixels count from the
/// lower left.
class ScratchImage : public Image {
 public:
  explicit ScratchImage(const Picture& picture);

  /// With the alpha multiplied in.
  Color PixelAt(int x, int y) const;

 protected:
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < pixels_.width && y < pixels_.height; }
  void SetPixel(int x, int y, Color color);
  /// The pixel under a point of the world.
  Vec2 ToPixel(Vec2 world) const;
  /// Shows what has been painted.
  void Apply() { GetSprite()->SetPixels(pixels_); }
  /// A stroke is no drag for the views around it.
  bool OnBeginDrag(const PointerEvent&) override { return true; }

  Pixels pixels_;

 private:
  size_t ByteAt(int x, int y) const { return (static_cast<size_t>(pixels_.height - 1 - y) * pixels_.width + x) * 4; }
};

/// A picture that rubs away, with a square brush.
class UIEraserTexture : public ScratchImage {
 public:
  explicit UIEraserTexture(const Picture& picture, int brushScale = 4)
      : ScratchImage(picture), whole_(pixels_), brushScale_(brushScale) {}

  /// Makes it whole again.
  void Reset();

 protected:
  bool OnPointerDown(const PointerEvent& event) override;
  void OnPointerMove(const PointerEvent& event) override;

 private:
  /// The brush with its lower left corner at the pixel, as far as its first pixel outside the picture.
  void Erase(int left, int bottom);

  Pixels whole_;
  int brushScale_;
  Vec2 start_;
};

/// A picture that a round brush paints in one colour on its first pass and in another on every later one. Its left and
/// right edges are joined, as on a globe's map.
class ChangeTexturePixel : public ScratchImage {
 public:
  ChangeTexturePixel(const Picture& picture, Color firstPass, Color laterPass, int radius = 10);

  void ChangePixelColorByCircle(int x, int y);
  void PaintLastColumn();

 protected:
  bool OnPointerDown(const PointerEvent&) override { return true; }
  void Update() override;

 private:
  struct TexturePixel {
    /// The passes that have ended.
    int scratchedTime = 0;
    bool scratchedPrevious = false, scratchedCurrent = false;
  };

  void ForEachInCircle(int x, int y, int radius, const std::function<void(int x, int y, TexturePixel&)>& visit);

  Color firstPass_, laterPass_;
  int radius_;
  std::vector<TexturePixel> states_;
};
