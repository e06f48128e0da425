/*
 * Edits and converts the point list of a Bezier path, where every third point is an anchor.
 * MovePoint keeps the controls consistent with the anchors, and GetCubicBizerPath gives the
 * waypoints a tween follows.
 */
#include "resources/tweengraph/PathInfo.h"

#include "engine/Engine.h"

PathInfo PathInfo::Between(Vec2 start, Vec2 end) {
  constexpr Vec2 kHandle = Vec2{-0.5f, 0.5f} * Screen::kWorldUnit;
  return {.points = {start, start + kHandle, end - kHandle, end}};
}

std::array<Vec2, 4> PathInfo::GetPointsInSegment(int segment) const {
  // Wrapping serves closed paths: with 6 points, segment 1 reads 3, 4, 5 and then 6, which is 0.
  const auto point = [&](int i) { return points.at(LoopIndex(3 * segment + i)); };
  return {point(0), point(1), point(2), point(3)};
}

bool PathInfo::PathMappingValid() const {
  // One lost node discards the whole mapping, and the stored points are used again.
  return mappingPoints.size() == points.size() && std::ranges::all_of(mappingPoints, &Weak<Node>::Get);
}

std::array<Vec2, 4> PathInfo::GetLocalPointsInSegmentByMapping(int segment) const {
  const auto point = [&](int i) { return mappingPoints.at(LoopIndex(3 * segment + i))->LocalPosition(); };
  return {point(0), point(1), point(2), point(3)};
}

std::vector<Vec2> PathInfo::GetCubicBizerPath(const Node& target) const {
  const bool mapped = PathMappingValid();
  std::vector<Vec2> waypoints;
  for (int i = 0; i < NumSegments(); ++i) {
    auto segment = mapped ? GetLocalPointsInSegmentByMapping(i) : GetPointsInSegment(i);
    // Mapped positions are taken as local already; stored points are in world coordinates and need
    // converting.
    if (!mapped && target.Parent()) {
      for (Vec2& point : segment) point = target.Parent()->ToLocal(point);
    }
    // The start is left out, being the previous segment's end.
    waypoints.insert(waypoints.end(), {segment[3], segment[1], segment[2]});
  }
  return waypoints;
}

void PathInfo::MovePoint(int i, Vec2 position) {
  const Vec2 shift = position - points.at(i);
  const bool isAnchor = i % 3 == 0;
  if (!isAnchor && autoSetControlPoints) return;
  points[i] = position;
  if (autoSetControlPoints) return AutoSetControlsAround(i);

  if (isAnchor) {
    for (const int control : {i + 1, i - 1}) {
      if (Exists(control)) At(control) += shift;
    }
    return;
  }
  // Control 2 belongs to anchor 3, so its opposite is 4; control 4 has the same anchor and
  // opposite 2.
  const int towardsAnchor = (i + 1) % 3 == 0 ? 1 : -1, opposite = i + 2 * towardsAnchor;
  if (!Exists(opposite)) return;
  const Vec2 anchor = At(i + towardsAnchor);
  // Only the direction changes: with the anchor at (0, 0), a control moved to (0, 2) sends an
  // opposite at distance 3 to (0, -3).
  At(opposite) = anchor + (anchor - position).Normalized() * Distance(anchor, At(opposite));
}

void PathInfo::AutoSetControlsAround(int movedAnchor) {
  for (const int anchor : {movedAnchor - 3, movedAnchor, movedAnchor + 3}) {
    if (Exists(anchor)) AutoSetControlsOf(LoopIndex(anchor));
  }
  if (isClosed || NumSegments() == 0) return;
  // An open path's end anchors have one neighbour, so their controls go halfway to the next
  // control. This has to follow the loop, which sets those.
  At(1) = (At(0) + At(2)) / 2;
  At(-2) = (At(-1) + At(-3)) / 2;
}

void PathInfo::AutoSetControlsOf(int anchor) {
  const Vec2 position = At(anchor);
  const Vec2 toPrevious = Exists(anchor - 3) ? At(anchor - 3) - position : Vec2{};
  const Vec2 toNext = Exists(anchor + 3) ? At(anchor + 3) - position : Vec2{};
  // Both controls lie on one line through the anchor, each at half the distance to its neighbour.
  // Neighbours at (-4, 0) and (2, 0) of an anchor at the origin give (-2, 0) and (1, 0).
  const Vec2 backwards = (toPrevious.Normalized() - toNext.Normalized()).Normalized();
  if (Exists(anchor - 1)) At(anchor - 1) = position + backwards * (toPrevious.Length() / 2);
  if (Exists(anchor + 1)) At(anchor + 1) = position - backwards * (toNext.Length() / 2);
}

void PathCreator::CreatePath() {
  if (from && to) pathInfo = PathInfo::Between(from->WorldPosition(), to->WorldPosition());
}
