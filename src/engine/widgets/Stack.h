#pragma once

#include "engine/scene/Node.h"

namespace engine {

enum class Axis { Horizontal, Vertical };

struct StackLayout {
  Axis axis = Axis::Vertical;
  float spacing = 0;
  Insets padding;
  /// Where the children sit in the room left over, and across the axis; one of `Align`.
  Vec2 align = Align::Center;
  /// Makes a grid: that many to a line along the axis, lines `spacing` apart, each line aligned by itself.
  int perLine = 0;
  /// The node takes the size of its content on these axes.
  bool fitWidth = false, fitHeight = false;
};

/// A layout group: lines its node's active children up, left to right or top to bottom, every frame. It owns their
/// positions, so animate their `Offset`. Children that stretch on both axes are backgrounds, and are left alone, as are
/// those with `IgnoreLayout`.
class Stack : public Component {
 public:
  explicit Stack(StackLayout layout = {}) : layout_(layout) {}

  StackLayout& Layout() { return layout_; }

 protected:
  void UpdateLayout() override;

 private:
  StackLayout layout_;
};

/// Marks a child that a layout group should not place.
class IgnoreLayout : public Component {};

}  // namespace engine
