#pragma once

#include "engine/draw/Painter.h"
#include "engine/scene/Node.h"

namespace engine {

struct ShapeStyle {
  /// A radius that makes a pill of any box, and a disc of a square one.
  static constexpr float kRound = 1e6f;

  Fill fill;
  float radius = 0;
  float borderWidth = 0;
  Color borderColor;
  /// A darker edge showing below the face, as on a key. It lies inside the box.
  float lip = 0;
  Color lipColor;
  /// The alpha of a highlight across the upper part.
  float gloss = 0;
  Color shadowColor = kClear;
  float shadowBlur = 0;
  Vec2 shadowOffset;
  /// Blurs the shape's own edge over this distance.
  float feather = 0;
  /// Covers the face, cropped to its proportions and its corners.
  Sprite picture;
};

/// A rounded rectangle, sharp at any size: the stuff of buttons, frames, bars and tiles.
class Shape : public Node {
 public:
  explicit Shape(ShapeStyle style = {}) : style_(std::move(style)) {}

  const ShapeStyle& Style() const { return style_; }
  /// For changing the style.
  ShapeStyle& Style() {
    Changed();
    return style_;
  }

 protected:
  void Draw(Painter& painter, const Rect& box) const override;
  std::unique_ptr<Node> CloneLook() const override { return std::make_unique<Shape>(style_); }

 private:
  /// The face lets so little of the shadow through that the shadow need not be drawn below it.
  bool HidesShadow(const Painter::Style& style) const;
  void DrawLayers(Painter& painter, const Rect& box) const;

  ShapeStyle style_;
};

/// A convex polygon given in the local frame.
class PolygonShape : public Node {
 public:
  PolygonShape(std::vector<Vec2> points, Fill fill) : points_(std::move(points)), fill_(fill) {}

 protected:
  void Draw(Painter& painter, const Rect&) const override { painter.Polygon(points_, fill_); }
  std::unique_ptr<Node> CloneLook() const override { return std::make_unique<PolygonShape>(points_, fill_); }

 private:
  std::vector<Vec2> points_;
  Fill fill_;
};

/// A line with round ends and joints through points of the world, in the node's colour.
class Line : public Node {
 public:
  explicit Line(float width = 10) : width_(width) {}

  const std::vector<Vec2>& Points() const { return points_; }
  void SetPoints(std::vector<Vec2> world) {
    if (world != points_) Changed();
    points_ = std::move(world);
  }
  float Width() const { return width_; }

 protected:
  void Draw(Painter& painter, const Rect&) const override;

 private:
  std::vector<Vec2> points_;
  float width_;
};

/// A veil in the node's colour. Its children are not drawn but cut out of it, and presses pass through their boxes.
class CutoutLayer : public Node {
 protected:
  void Draw(Painter& painter, const Rect& box) const override;
  bool DrawsChildren() const override { return true; }
  bool ContainsPoint(Vec2 local) const override;
};

/// The part of a picture that covers `box` without being distorted, in the form the painter takes.
Rect CoverCrop(Vec2 pictureSize, Vec2 box);

}  // namespace engine
