#pragma once

#include "engine/draw/Painter.h"
#include "engine/scene/Node.h"

namespace engine {

enum class ImageMode {
  /// As large as fits, undistorted.
  Fit,
  /// Fills the box, undistorted and cropped.
  Cover,
  Stretch,
  /// The borders keep their size and the middle stretches.
  Sliced,
  Tiled,
};

/// How a partly filled image grows: from the left, from the bottom, or clockwise from the top.
enum class FillMethod { Horizontal, Vertical, Radial };

/// A node that shows a picture, tinted by its colour.
class Image : public Node {
 public:
  Image() = default;
  explicit Image(std::string_view address, ImageMode mode = ImageMode::Fit);

  /// Loads at once. An unknown address is a logged error and shows nothing; an empty one just shows nothing.
  Image& SetPicture(std::string_view address);
  Image& SetSprite(Sprite sprite);
  const Sprite& GetSprite() const { return look_.sprite; }
  Image& SetNativeSize();
  /// `borders` count for `Sliced`, in the picture's pixels.
  Image& SetMode(ImageMode mode, Insets borders = {});
  ImageMode Mode() const { return look_.mode; }
  /// Shows only the first `amount` of the picture, stretched over the box.
  Image& SetFill(float amount, FillMethod method = FillMethod::Horizontal);
  float FillAmount() const { return look_.fillAmount; }
  FillMethod GetFillMethod() const { return look_.fillMethod; }
  /// Hides the picture but not the children.
  Image& SetVisible(bool visible);
  bool IsVisible() const { return look_.visible; }

 protected:
  void Draw(Painter& painter, const Rect& box) const override;
  std::unique_ptr<Node> CloneLook() const override;

 private:
  struct Look {
    Sprite sprite;
    ImageMode mode = ImageMode::Fit;
    Insets borders;
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool visible = true;
  };

  void DrawFilled(Painter& painter, const Rect& box) const;
  void DrawSliced(Painter& painter, const Rect& box) const;
  void DrawTiled(Painter& painter, const Rect& box) const;

  Look look_;
};

}  // namespace engine
