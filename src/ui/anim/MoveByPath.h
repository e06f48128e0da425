#pragma once

#include "core/Prelude.h"
#include "engine/anim/Tween.h"
#include "engine/scene/Node.h"

/// A flight through a row of marker nodes, perhaps with a change of scale and alpha on the way.
class MoveByPathParam {
 public:
  /// For `CubicBezier` every second and third marker is a control point between the two around them.
  enum class Kind { Linear, CatmullRom, CubicBezier };
  struct Change {
    float start = 1, end = 1;
    Easing curve = Ease::Linear;
  };

  std::vector<Weak<Node>> movePath;
  /// The markers' and the item's local positions count, not those in the world.
  bool localPath = false;
  Kind pathType = Kind::Linear;
  Easing pathCurve = Ease::Linear;
  /// The item waits at the first marker for `delayTime`.
  Seconds delayTime{}, pathTime = 1s;
  std::optional<Change> scale, alpha;

  /// Where the markers were when first asked, or at the last `FixedPath`.
  const std::vector<Vec2>& Path();
  void SetPath(std::vector<Vec2> path) { path_ = std::move(path); }
  void FixedPath();

 private:
  std::vector<Vec2> path_;
};

/// A path together with what flies along it.
class MoveByPath : public Component {
 public:
  /// Flown itself, or the look of the copies.
  Weak<Node> pfItem;
  /// The wait before a copy is made.
  Seconds createDelay{};
  MoveByPathParam param;

  void FixedPath() { param.FixedPath(); }
};

/// Each answers the flight with its waits, to be killed or sped up, and ends silently with its owner or its item.
namespace MoveByPathExtensionPro {

/// An empty path plays nothing and calls nothing.
Tween PlayMoveByPath(OwnerRef owner, Node& item, MoveByPathParam& param, Action onStart = {}, Action onEnd = {});
Tween PlayMoveByPath(OwnerRef owner, MoveByPath& path, Action onStart = {}, Action onEnd = {});

/// Ends at a point of the world in place of the path's last. With nothing to fly, `onEnd` runs in the next frame.
Tween PlayMoveByPathTo(OwnerRef owner, MoveByPath* path, Vec2 end, Action onEnd);

struct CloneCallbacks {
  std::function<void(Node&clone)> onCreate, onStart, onEnd;
};
/// Flies a copy of the item, under the path's node, and destroys it afterwards. Answers the wait for the copy.
Tween PlayMoveByPathClone(OwnerRef owner, MoveByPath& path, CloneCallbacks callbacks = {});

}  // namespace MoveByPathExtensionPro

/// Flies several of a path's item, one after another.
class MoveByPathList : public Component {
 public:
  struct Callbacks {
    Action totalStart;
    std::function<void(int index)> singleStart, singleEnd;
    Action totalEnd;
  };

  Weak<MoveByPath> mbp;
  /// False flies the item itself instead of copies.
  bool spawnCreate = true;
  int spawnCount = 1;
  Seconds spawnDelay{}, spawnInterval{};

  void Play(Callbacks callbacks = {}) { Play(mbp, std::move(callbacks)); }
  void Play(Weak<MoveByPath> path, Callbacks callbacks);

 private:
  void Fly(MoveByPath& path, int index, const Callbacks& callbacks);
};
