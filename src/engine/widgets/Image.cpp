/*
 * Shows a picture in a node's box, cut or repeated as the node's look asks. The setters write to
 * `look_` and call `Changed` only where a value really differs. `Draw` then reads that look and
 * picks one way to paint, each pairing a part of the box with a part of the picture.
 */
#include "engine/widgets/Image.h"

#include "engine/Assets.h"
#include "engine/widgets/Shape.h"

namespace engine {
namespace {

// The smaller of the two ratios keeps both sides inside: a 100 x 50 picture in a 200 x 200 box
// scales by 2, to 200 x 100, centred.
Rect Fitted(const Rect& box, Vec2 size) {
  return Rect::Around(box.Center(), size * std::min(box.Size().x / size.x, box.Size().y / size.y));
}

Rect PictureFraction(Vec2 from, Vec2 to) { return {Painter::kWholePicture.At(from), Painter::kWholePicture.At(to)}; }

}  // namespace

Image::Image(std::string_view address, ImageMode mode) { SetPicture(address).SetMode(mode); }

Image& Image::SetPicture(std::string_view address) {
  SetSprite(address.empty() ? nullptr : Assets::LoadPicture(address));
  if (!look_.sprite && !address.empty()) Log::Error("there is no picture \"{}\"", address);
  return *this;
}

Image& Image::SetSprite(Sprite sprite) {
  // Compared before the move, after which `sprite` no longer holds the new picture.
  if (sprite != look_.sprite) Changed();
  look_.sprite = std::move(sprite);
  return *this;
}

Image& Image::SetNativeSize() {
  if (look_.sprite) SetSize(look_.sprite->Size());
  return *this;
}

Image& Image::SetMode(ImageMode mode, Insets borders) {
  const Insets& was = look_.borders;
  if (mode != look_.mode || was.left != borders.left || was.right != borders.right || was.top != borders.top ||
      was.bottom != borders.bottom) {
    Changed();
  }
  look_.mode = mode;
  look_.borders = borders;
  return *this;
}

Image& Image::SetFill(float amount, FillMethod method) {
  // Clamped before comparing, so 1.5 on a full image is no change.
  if (Clamp01(amount) != look_.fillAmount || method != look_.fillMethod) Changed();
  look_.fillAmount = Clamp01(amount);
  look_.fillMethod = method;
  return *this;
}

Image& Image::SetVisible(bool visible) {
  if (std::exchange(look_.visible, visible) != visible) Changed();
  return *this;
}

std::unique_ptr<Node> Image::CloneLook() const {
  auto copy = std::make_unique<Image>();
  copy->look_ = look_;
  return copy;
}

void Image::Draw(Painter& painter, const Rect& box) const {
  if (!look_.sprite || !look_.visible || box.IsEmpty()) return;
  const Picture& picture = *look_.sprite;
  const Rect area = look_.mode == ImageMode::Fit ? Fitted(box, picture.Size()) : box;
  // A partial fill comes before the mode, so sliced, tiled and cover images are simply stretched
  // over the box while it is below 1.
  if (look_.fillAmount < 1) return DrawFilled(painter, area);
  if (look_.mode == ImageMode::Sliced) return DrawSliced(painter, box);
  if (look_.mode == ImageMode::Tiled) return DrawTiled(painter, box);
  painter.Image(picture, area,
                look_.mode == ImageMode::Cover ? CoverCrop(picture.Size(), box.Size()) : Painter::kWholePicture);
}

void Image::DrawFilled(Painter& painter, const Rect& box) const {
  const float amount = look_.fillAmount;
  if (look_.fillMethod != FillMethod::Radial) {
    // Box and picture are cut at the same fraction, so the visible part keeps its scale as
    // `amount` grows.
    const Vec2 end = look_.fillMethod == FillMethod::Horizontal ? Vec2{amount, 1} : Vec2{1, amount};
    return painter.Image(*look_.sprite, {box.min, box.At(end)}, PictureFraction({}, end));
  }
  const auto vertex = [&](Vec2 fraction) {
    return Vertex{box.At(fraction), kWhite, Painter::kWholePicture.At(fraction)};
  };
  // The point on the box's edge after `turn` of a circle, clockwise from the top. Dividing by
  // twice the longer component pushes the direction out to the square: an eighth turn points at 45
  // degrees and lands on the upper right corner.
  const auto rim = [&](float turn) {
    const Vec2 way = Vec2::FromAngle(90 - 360 * std::min(turn, amount));
    return vertex(Align::Center + way / (2 * std::max(std::abs(way.x), std::abs(way.y))));
  };
  std::vector<Vertex> fan;
  // Corners lie at odd eighths, so no triangle has to reach round one. At 0.3 there are three
  // triangles, the last ending at 0.3 instead of 0.375.
  for (int eighth = 0; eighth < amount * 8; ++eighth) {
    fan.insert(fan.end(), {vertex(Align::Center), rim(eighth / 8.0f), rim((eighth + 1) / 8.0f)});
  }
  painter.Triangles(fan, look_.sprite.get(), box.Size());
}

void Image::DrawSliced(Painter& painter, const Rect& box) const {
  const Vec2 size = look_.sprite->Size();
  const Vec2 low{look_.borders.left, look_.borders.bottom}, high{look_.borders.right, look_.borders.top};
  // Four cuts along each axis bound the nine cells. With side borders of 10, a 100 wide picture in
  // a 300 wide box is cut at 0, 10, 290 and 300, and at fractions 0, 0.1, 0.9 and 1.
  const Vec2 at[] = {box.min, box.min + low, box.max - high, box.max};
  const Vec2 texel{1 / size.x, 1 / size.y};
  const Vec2 fraction[] = {{0, 0}, low * texel, Vec2{1, 1} - high * texel, {1, 1}};
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 3; ++y) {
      painter.Image(*look_.sprite, {{at[x].x, at[y].y}, {at[x + 1].x, at[y + 1].y}},
                    PictureFraction({fraction[x].x, fraction[y].y}, {fraction[x + 1].x, fraction[y + 1].y}));
    }
  }
}

void Image::DrawTiled(Painter& painter, const Rect& box) const {
  const Vec2 size = look_.sprite->Size();
  for (float x = box.min.x; x < box.max.x; x += size.x) {
    for (float y = box.min.y; y < box.max.y; y += size.y) {
      // Tiles at the far edges are clipped, and the picture by the same share: in a 250 wide box,
      // the third tile of a 100 wide picture shows its left half.
      const Rect tile = Rect{{x, y}, Vec2{x, y} + size}.Intersection(box);
      painter.Image(*look_.sprite, tile, PictureFraction({}, {tile.Size().x / size.x, tile.Size().y / size.y}));
    }
  }
}

}  // namespace engine
