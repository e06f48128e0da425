/*
 * Lays a node's children out in lines, in two passes. The first groups them and measures each
 * line; the node is then resized if it fits its content, and the second pass places the children
 * in the resulting box.
 */
#include "engine/widgets/Stack.h"

namespace engine {
namespace {

bool TakesPart(Node& child) {
  const Vec2 span = child.AnchorMax() - child.AnchorMin();
  // A child stretched along both axes is left out; one stretched along a single axis still counts.
  return child.IsActive() && !(span.x > 0 && span.y > 0) && !child.Get<IgnoreLayout>();
}

}  // namespace

void Stack::UpdateLayout() {
  // The work is done with x along the axis and y across it, both running from the upper left corner.
  const auto turn = [&](Vec2 v) { return layout_.axis == Axis::Horizontal ? v : Vec2{v.y, v.x}; };
  struct Line {
    std::vector<std::pair<Node*, Vec2>> items;
    Vec2 size;
  };
  std::vector<Line> lines;
  for (Node* child : GetNode().Children()) {
    if (!TakesPart(*child)) continue;
    // The last line holds at least one item, so a perLine of 0 never matches and everything stays
    // on one line.
    if (lines.empty() || std::ssize(lines.back().items) == layout_.perLine) lines.emplace_back();
    Line& line = lines.back();
    const Vec2 size = turn(child->LayoutSize());
    line.size = {line.size.x + size.x + (line.items.empty() ? 0 : layout_.spacing), std::max(line.size.y, size.y)};
    line.items.emplace_back(child, size);
  }
  // Starts one spacing short to cancel the extra one added below: two lines of 50 with spacing 10
  // give -10 + 60 + 60 = 110.
  Vec2 content{0, lines.empty() ? 0 : -layout_.spacing};
  for (const Line& line : lines)
    content = {std::max(content.x, line.size.x), content.y + line.size.y + layout_.spacing};

  Node& node = GetNode();
  const Insets& padding = layout_.padding;
  const Vec2 margins{padding.left + padding.right, padding.top + padding.bottom};
  const Vec2 wanted = turn(content) + margins, own = node.Size();
  node.SetSize({layout_.fitWidth ? wanted.x : own.x, layout_.fitHeight ? wanted.y : own.y});

  const Rect box = node.LocalRect();
  // Alignment counts upwards but the layout runs downwards, hence 1 - y.
  const Vec2 room = turn(box.Size() - margins), align = turn({layout_.align.x, 1 - layout_.align.y});
  float across = (room.y - content.y) * align.y;
  for (const Line& line : lines) {
    float along = (room.x - line.size.x) * align.x;
    for (const auto& [child, turned] : line.items) {
      const Vec2 corner = turn({along, across + (line.size.y - turned.y) * align.y}), size = turn(turned);
      // Flips back to y upwards: top 200, padding 10, corner 20 and height 50 put the lower edge
      // at 120.
      const Vec2 lowerLeft{box.min.x + padding.left + corner.x, box.max.y - padding.top - corner.y - size.y};
      child->SetLocalPosition(lowerLeft + size * child->Pivot() + child->Offset());
      along += turned.x + layout_.spacing;
    }
    across += line.size.y + layout_.spacing;
  }
}

}  // namespace engine
