/*
 * Turns marker nodes into a line of points and moves items along it at an even pace before easing.
 * `MoveByPathParam` keeps the marker positions, `Flatten` makes straight pieces of them, and
 * `PointAlong` finds the place for a share of the length. Every flight goes through the first
 * `PlayMoveByPath`, which the other functions wrap with a new end point, a copy of the item or a
 * series of timed starts. Items and paths are held weakly across waits and checked again
 * afterwards.
 */
#include "ui/anim/MoveByPath.h"

#include "engine/Timer.h"

namespace {

/// Curves are flown as this many straight pieces between two markers.
constexpr int kResolution = 10;

std::vector<Vec2> Flatten(const std::vector<Vec2>& points, MoveByPathParam::Kind kind) {
  if (kind == MoveByPathParam::Kind::Linear || points.size() < 3) return points;
  std::vector<Vec2> line{points.front()};
  const auto trace = [&](size_t markers, const auto& pointAt) {
    // Four markers give 30 pieces. Counting starts at 1 because the first point is already in the
    // line, either from the front or as the end of the previous segment.
    const int pieces = static_cast<int>(markers - 1) * kResolution;
    for (int i = 1; i <= pieces; ++i) line.push_back(pointAt(static_cast<float>(i) / static_cast<float>(pieces)));
  };
  if (kind == MoveByPathParam::Kind::CatmullRom) {
    trace(points.size(), [&](float t) { return CatmullRomPoint(points, t); });
    return line;
  }
  // Neighbouring segments share a marker, so the step is 3 while a segment takes 4: seven markers
  // give 0 to 3 and 3 to 6. Markers left over at the end form a shorter segment, so five give 0 to
  // 3 and then a straight 3 to 4.
  for (auto from = points.begin(); points.end() - from > 1; from += std::min<ptrdiff_t>(3, points.end() - from)) {
    const std::vector<Vec2> segment(from, from + std::min<ptrdiff_t>(4, points.end() - from));
    trace(segment.size(), [&](float t) { return BezierPoint(segment, t); });
  }
  return line;
}

/// The point at a share of the line's length, so that the speed does not depend on how the markers are spaced.
Vec2 PointAlong(const std::vector<Vec2>& line, float share) {
  float left = 0;
  for (size_t i = 1; i < line.size(); ++i) left += Distance(line[i - 1], line[i]) * Clamp01(share);
  for (size_t i = 1; i < line.size() && share < 1; ++i) {
    const float piece = Distance(line[i - 1], line[i]);
    // The strict comparison passes over pieces of length zero, so there is no division by zero.
    if (left < piece) return Lerp(line[i - 1], line[i], left / piece);
    left -= piece;
  }
  return line.back();
}

}  // namespace

const std::vector<Vec2>& MoveByPathParam::Path() {
  // Markers that move later do not change a stored path. An empty one is read anew at each call.
  if (path_.empty()) FixedPath();
  return path_;
}

void MoveByPathParam::FixedPath() {
  path_.clear();
  for (const Weak<Node>& marker : movePath) {
    if (marker) path_.push_back(localPath ? marker->LocalPosition() : marker->WorldPosition());
  }
}

namespace MoveByPathExtensionPro {

Tween PlayMoveByPath(OwnerRef owner, Node& item, MoveByPathParam& param, Action onStart, Action onEnd) {
  if (param.Path().empty()) return {};
  // The line is copied into the flight, so a later change to `param` does not bend one already
  // under way.
  const auto place = [&item, line = Flatten(param.Path(), param.pathType), local = param.localPath](float share) {
    local ? item.SetLocalPosition(PointAlong(line, share)) : item.SetWorldPosition(PointAlong(line, share));
  };
  // Placed now, not at the first step, so that the item does not wait out the delay at its old
  // position. Scale and alpha get their start values at once too.
  place(0);
  const Tween flight = Tween::Sequence(std::move(owner)).SetDelay(param.delayTime).OnStart(std::move(onStart));
  flight.Append(Tween::Number(&item, 0, 1, param.pathTime, place).SetEase(param.pathCurve));
  if (const auto& scale = param.scale) {
    flight.Join(Tween::Scale(item.SetScale(scale->start), scale->end, param.pathTime).SetEase(scale->curve));
  }
  if (const auto& alpha = param.alpha) {
    flight.Join(Tween::Fade(item.SetAlpha(alpha->start), alpha->end, param.pathTime).SetEase(alpha->curve));
  }
  return flight.OnComplete([flown = Weak(&item), onEnd = std::move(onEnd)] {
    if (flown && onEnd) onEnd();
  });
}

Tween PlayMoveByPath(OwnerRef owner, MoveByPath& path, Action onStart, Action onEnd) {
  if (!path.pfItem) return {};
  return PlayMoveByPath(std::move(owner), *path.pfItem, path.param, std::move(onStart), std::move(onEnd));
}

Tween PlayMoveByPathTo(OwnerRef owner, MoveByPath* path, Vec2 end, Action onEnd) {
  const Tween flight = Tween::Sequence(owner).OnComplete(std::move(onEnd));
  if (!path || !path->pfItem || path->param.Path().empty()) return flight;
  std::vector<Vec2> points = path->param.Path();
  points.back() = path->param.localPath ? path->pfItem->Parent()->ToLocal(end) : end;
  // The new end stays in `param`, so later plays use it as well until the path is set or read
  // again.
  path->param.SetPath(std::move(points));
  return flight.Append(PlayMoveByPath(std::move(owner), *path));
}

Tween PlayMoveByPathClone(OwnerRef owner, MoveByPath& path, CloneCallbacks callbacks) {
  // This tween covers only the wait. Once the copy exists, its flight is a separate one that
  // depends on `owner` and the copy, and killing this one no longer stops it.
  return Tween::Sequence(owner).AppendInterval(path.createDelay).OnComplete([=, path = Weak(&path)] {
    if (!path || !path->pfItem || path->param.Path().empty()) return;
    const Weak clone(&path->pfItem->CopyLook(path->GetNode()).SetActive(true));
    const auto tell = [clone](const std::function<void(Node&)>& callback) {
      if (clone && callback) callback(*clone);
    };
    const auto onEnd = [=] {
      tell(callbacks.onEnd);
      if (clone) clone->Destroy();
    };
    tell(callbacks.onCreate);
    // `onCreate` may have destroyed the copy.
    if (clone) PlayMoveByPath(owner, *clone, path->param, std::bind_front(tell, callbacks.onStart), onEnd);
  });
}

}  // namespace MoveByPathExtensionPro

void MoveByPathList::Play(Weak<MoveByPath> path, Callbacks callbacks) {
  if (!path) return;
  Timer::After(this, spawnDelay, [=, this, createDelay = path->createDelay] {
    if (callbacks.totalStart) callbacks.totalStart();
    for (int index = 0; index < spawnCount; ++index) {
      // With a `spawnDelay` of 1 s, a `createDelay` of 0.5 s and an interval of 0.2 s, three items
      // start at 1.5, 1.7 and 1.9 s.
      Timer::After(this, spawnInterval * index + createDelay, [=, this] {
        if (path && path->pfItem && !path->param.Path().empty()) Fly(*path, index, callbacks);
      });
    }
  });
}

void MoveByPathList::Fly(MoveByPath& path, int index, const Callbacks& callbacks) {
  Node& item = (spawnCreate ? path.pfItem->CopyLook(GetNode()) : *path.pfItem).SetActive(true);
  const auto onStart = [=] {
    if (callbacks.singleStart) callbacks.singleStart(index);
  };
  // The item spawned last also reports the end of the whole series. `copy` is null when the item
  // itself flies, so that one is never destroyed; a copy goes only after the callbacks have run.
  const auto onEnd = [=, last = index == spawnCount - 1, copy = Weak(spawnCreate ? &item : nullptr)] {
    if (callbacks.singleEnd) callbacks.singleEnd(index);
    if (last && callbacks.totalEnd) callbacks.totalEnd();
    if (copy) copy->Destroy();
  };
  MoveByPathExtensionPro::PlayMoveByPath(this, item, path.param, onStart, onEnd);
}
