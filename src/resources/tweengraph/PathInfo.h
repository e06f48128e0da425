#pragma once

#include <array>

#include "core/Prelude.h"
#include "engine/scene/Node.h"

/// A chain of cubic Bezier segments in world coordinates, edited as in a path editor. The points run anchor, control,
/// control, anchor; a closed path's last segment ends at the first anchor.
struct PathInfo {
  std::vector<Vec2> points;
  /// When there is one for every point, their local positions stand in for the points.
  std::vector<Weak<Node>> mappingPoints;
  bool isClosed = false;
  /// The controls follow from the anchors and cannot be moved by hand.
  bool autoSetControlPoints = false;

  /// One gently curved segment.
  static PathInfo Between(Vec2 start, Vec2 end);

  int NumPoints() const { return static_cast<int>(points.size()); }
  int NumSegments() const { return NumPoints() / 3; }
  int LoopIndex(int i) const { return (i + NumPoints()) % NumPoints(); }
  std::array<Vec2, 4> GetPointsInSegment(int segment) const;
  bool PathMappingValid() const;
  std::array<Vec2, 4> GetLocalPointsInSegmentByMapping(int segment) const;
  /// For each segment its end and then its two controls, in the frame of `target`'s parent.
  std::vector<Vec2> GetCubicBizerPath(const Node& target) const;

  /// An anchor takes its controls along; a control swings the opposite one round their anchor.
  void MovePoint(int i, Vec2 position);

 private:
  bool Exists(int i) const { return isClosed || (i >= 0 && i < NumPoints()); }
  Vec2& At(int i) { return points[LoopIndex(i)]; }
  void AutoSetControlsAround(int movedAnchor);
  void AutoSetControlsOf(int anchor);
};

/// Carries a path in a view, for the path steps of a tween graph.
class PathCreator : public Component {
 public:
  explicit PathCreator(PathInfo path = {}) : pathInfo(std::move(path)) {}

  /// Starts a new path between `from` and `to`, when both are set.
  void CreatePath();

  PathInfo pathInfo;
  Weak<Node> from, to;
};
