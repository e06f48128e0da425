#pragma once

#include <memory>

#include "engine/anim/Ease.h"
#include "platform/Clock.h"

namespace engine {

class Node;

/// `Incremental` goes on from where the last loop ended; it is for single tweens.
enum class LoopType { Restart, Yoyo, Incremental };
enum class PathType { Bezier, CatmullRom };

/// A value changing over time, or a sequence of such changes and calls. It plays from the next update on, in game time,
/// eased by `OutQuad` unless told otherwise, and stops when its owner is gone. The value is a handle: letting go of it
/// does not stop anything, and an empty one ignores every operation.
///
///     Tween::Sequence(this)
///         .Append(Tween::Scale(card, 1, 0.3s).From(0).SetEase(Ease::OutBack))
///         .Join(Tween::Fade(card, 1, 0.2s).From(0))
///         .AppendCallback([this] { OnShown(); });
class Tween {
 public:
  /// Any value that can be tweened. A single number fills every channel, so `0` also serves as a scale.
  struct Value {
    Value(float v = 0) : channels{v, v, v, v} {}
    Value(Vec2 v) : channels{v.x, v.y, 0, 0} {}
    Value(Color c) : channels(c) {}
    operator float() const { return channels.r; }
    operator Vec2() const { return {channels.r, channels.g}; }
    operator Color() const { return channels; }

    Color channels;
  };

  // These belong to the node they change, and start from the value it has when their turn comes.
  static Tween Move(Node& node, Vec2 position, Seconds duration);
  static Tween MoveWorld(Node& node, Vec2 world, Seconds duration);
  /// Moves `Node::Offset`: the one to use for entrances and inside layout groups.
  static Tween Shift(Node& node, Vec2 offset, Seconds duration);
  static Tween Scale(Node& node, Value scale, Seconds duration);
  static Tween Rotate(Node& node, float degrees, Seconds duration);
  static Tween Fade(Node& node, float alpha, Seconds duration);
  static Tween Tint(Node& node, Color color, Seconds duration);
  static Tween Flash(Node& node, float flash, Seconds duration);
  static Tween Resize(Node& node, Vec2 size, Seconds duration);
  /// Along world points; the node's own position is put in front of them.
  static Tween Path(Node& node, std::vector<Vec2> world, Seconds duration, PathType type = PathType::Bezier);
  /// Swings the offset to and fro, dying away to zero.
  static Tween Shake(Node& node, Vec2 strength, Seconds duration, int swings = 4);
  /// Swells from `rest` by `amount` and springs back to it.
  static Tween Punch(Node& node, float amount, Seconds duration, float rest = 1);

  /// Calls `apply` with a number running from `from` to `to`.
  static Tween Number(OwnerRef owner, float from, float to, Seconds duration, std::function<void(float)> apply);
  /// Any property, given how to read and write it.
  static Tween To(OwnerRef owner, std::function<Value()> get, std::function<void(Value)> set, Value end,
                  Seconds duration);

  /// An empty timeline. A tween added to it is played by it from then on.
  static Tween Sequence(OwnerRef owner);
  Tween Append(const Tween& tween) const;
  /// Starts together with the one appended last.
  Tween Join(const Tween& tween) const;
  Tween Insert(Seconds at, const Tween& tween) const;
  Tween AppendInterval(Seconds interval) const;
  Tween AppendCallback(Action callback) const;
  Tween InsertCallback(Seconds at, Action callback) const;

  /// Starts from `start`, which shows at once, also during a delay.
  Tween From(Value start) const;
  /// Runs the other way: from the given end to the value it has now.
  Tween From() const;
  /// The end is a distance from the start.
  Tween SetRelative() const;
  Tween SetEase(Easing easing) const;
  Tween SetDelay(Seconds delay) const;
  /// A negative count loops for ever; inside a sequence that counts as once.
  Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
  /// Runs it that many times as fast. A part of a sequence keeps the pace of the whole.
  Tween SetTimeScale(float scale) const;
  Tween OnStart(Action callback) const;
  Tween OnUpdate(Action callback) const;
  /// Callbacks add up.
  Tween OnComplete(Action callback) const;

  /// Stops it where it is, for good, without its callbacks.
  void Kill() const;
  /// Jumps to the end, running the callbacks on the way. An endless tween is left alone.
  void Complete() const;
  /// Puts the start values back and pauses.
  void Rewind() const;
  void Restart() const;
  void Pause() const;
  void Play() const;
  /// Shows the pose `time` after the delay, without callbacks, and pauses.
  void Goto(Seconds time) const;
  bool IsPlaying() const;
  /// Of one loop, without the delay.
  Seconds Duration() const;
  int Loops() const;

  /// Kills, or completes, every tween that belongs to `owner` and is not part of a sequence.
  static void KillAll(const OwnerRef& owner, bool complete = false);
  /// Stops, or lets go on, every tween that belongs to `owner` and is not part of a sequence. A held tween stands where
  /// it is, is kept though nobody holds its handle, and goes on from there when let go.
  static void HoldAll(const OwnerRef& owner, bool held);
  /// True while any tween that will end is playing.
  static bool AnyEnding();

 private:
  friend class Engine;
  struct State;
  static Tween Start(OwnerRef owner);
  static std::vector<std::shared_ptr<State>>& Running();
  static void UpdateAll();
  /// Shows the `From` values of tweens made in this frame, before it is drawn.
  static void PoseNew();
  Tween Edit(const std::function<void(State&)>& change) const;

  std::shared_ptr<State> state_;
};

}  // namespace engine
