#include "engine/widgets/Shape.h"

#include <array>
#include <cstring>

#include "engine/scene/Scene.h"

namespace engine {

Rect CoverCrop(Vec2 pictureSize, Vec2 box) {
  const float scale = std::max({box.x / pictureSize.x, box.y / pictureSize.y, 1e-6f});
  return Rect::Around({0.5f, 0.5f}, {box.x / (pictureSize.x * scale), -box.y / (pictureSize.y * scale)});
}

bool Shape::HidesShadow(const Painter::Style& style) const {
  if (style_.picture || style.additive) return false;
  // What shows of the shadow through the face, at most a hundredth: under three levels of 255 in any colour.
  const float face = std::min(style_.fill.top.a, style_.fill.bottom.a) * style.tint.a;
  return (1 - face) * style_.shadowColor.a * style.tint.a <= 0.01f;
}

void Shape::Draw(Painter& painter, const Rect& box) const {
  // A picture may be painted again under the same name, so only plain shapes are kept; a plain box is two triangles.
  const bool plainBox = style_.radius <= 0 && style_.feather <= 0 && style_.shadowColor.a <= 0 &&
                        style_.borderWidth <= 0 && style_.lip <= 0 && style_.gloss <= 0;
  if (style_.picture || plainBox) return DrawLayers(painter, box);
  // The same bytes as ever, in room of a fixed size on the stack rather than a string grown on the heap each frame:
  // the box, the fill, six measures, three colours and the shadow's offset.
  constexpr size_t kLookSize = sizeof(Rect) + sizeof(Fill) + 6 * sizeof(float) + 3 * sizeof(Color) + sizeof(Vec2);
  std::array<char, kLookSize> bytes;
  size_t filled = 0;
  const auto add = [&](const auto& value) {
    std::memcpy(bytes.data() + filled, &value, sizeof value);
    filled += sizeof value;
  };
  add(box);
  add(style_.fill);
  for (float value : {style_.radius, style_.borderWidth, style_.lip, style_.gloss, style_.shadowBlur, style_.feather}) {
    add(value);
  }
  for (const Color& color : {style_.borderColor, style_.lipColor, style_.shadowColor}) add(color);
  add(style_.shadowOffset);
  const Rect shadow = box.Moved(style_.shadowOffset).Grown(style_.shadowBlur);
  const Rect bounds{{std::min(box.min.x, shadow.min.x), std::min(box.min.y, shadow.min.y)},
                    {std::max(box.max.x, shadow.max.x), std::max(box.max.y, shadow.max.y)}};
  // Two pointers, which a function holds without taking room of its own.
  const std::pair<Painter*, const Rect*> drawn{&painter, &box};
  painter.Kept(this, std::string_view(bytes.data(), filled), bounds.Grown(style_.feather),
               [this, &drawn] { DrawLayers(*drawn.first, *drawn.second); });
}

void Shape::DrawLayers(Painter& painter, const Rect& box) const {
  const Rect face{box.min + Vec2{0, style_.lip}, box.max};
  const float radius = std::min({style_.radius, face.Size().x / 2, face.Size().y / 2});
  if (style_.shadowColor.a > 0 && painter.GetStyle().look != PictureLook::White) {
    const Rect shadow = box.Moved(style_.shadowOffset);
    if (HidesShadow(painter.GetStyle())) {
      painter.RoundRectBelow(shadow, radius, style_.shadowColor, style_.shadowBlur,
                             painter.SolidPart(face, radius, style_.feather));
    } else {
      painter.RoundRect(shadow, radius, style_.shadowColor, style_.shadowBlur);
    }
  }
  if (style_.lip > 0) painter.RoundRect({box.min, box.max - Vec2{0, style_.lip}}, radius, style_.lipColor);
  if (style_.picture) {
    painter.RoundRect(face, radius, style_.fill, style_.feather, style_.picture.get(),
                      CoverCrop(style_.picture->Size(), face.Size()));
  } else if (style_.fill.top.a > 0 || style_.fill.bottom.a > 0) {
    painter.RoundRect(face, radius, style_.fill, style_.feather);
  }
  if (style_.gloss > 0) {
    const float height = face.Size().y, top = std::min(height * 0.08f, 8.0f), side = top + radius * 0.25f;
    const Rect shine{{face.min.x + side, face.max.y - height * 0.46f}, face.max - Vec2{side, top}};
    painter.RoundRect(shine, radius - top, {kWhite.WithAlpha(style_.gloss), kWhite.WithAlpha(style_.gloss * 0.3f)});
  }
  painter.RoundRectOutline(face, radius, style_.borderWidth, style_.borderColor);
}

void Line::Draw(Painter& painter, const Rect&) const {
  const Transform toLocal = painter.GetStyle().toWorld.Inverse();
  for (size_t i = 1; i < points_.size(); ++i) {
    painter.Segment(toLocal.Point(points_[i - 1]), toLocal.Point(points_[i]), width_, kWhite);
  }
}

void CutoutLayer::Draw(Painter& painter, const Rect& box) const {
  painter.WithHoles([&] { painter.RoundRect(box, 0, kWhite); }, [&] { Scene::DrawChildren(painter, *this); });
}

bool CutoutLayer::ContainsPoint(Vec2 local) const {
  const Vec2 world = ToWorld(local);
  const auto isOpen = [&](const Node* hole) { return hole->IsActive() && hole->WorldRect().Contains(world); };
  return Node::ContainsPoint(local) && std::ranges::none_of(Children(), isOpen);
}

}  // namespace engine
