#pragma once

#include "core/Prelude.h"
#include "engine/Timer.h"
#include "engine/scene/Node.h"
#include "platform/Signal.h"

/// The ids of the table "home_effect".
namespace HomeEffectId {
inline constexpr int Crown = 1;
inline constexpr int Inspiration = 2;
inline constexpr int Diamond = 3;
inline constexpr int Coin = 4;
inline constexpr int FlashLevel = 10;
}  // namespace HomeEffectId

/// One gain of the last level, shown on the home page. In each run of the `HomeEffectManager` a valid effect is made
/// ready, waits for its turn, plays, and calls `Finish` when it is done.
class AHomeEffect : public Node {
 public:
  explicit AHomeEffect(int effectId) : effectId_(effectId) {}

  int EffectId() const { return effectId_; }
  /// Reads the effect's row; false when there is none.
  bool Init();
  int Group() const { return group_; }
  int Order() const { return order_; }
  /// How much later the next effect of the group starts.
  Seconds NextDelay() const { return nextDelay_; }
  /// False blocks the home screen's clicks while it plays.
  bool CanBreak() const { return canBreak_; }

  /// Whether it has anything to show. An override adds its conditions to these: the main page is the one in view.
  virtual bool IsValid();
  void Ready();
  bool IsReady() const { return isReady_; }
  void Play(Seconds delayTime);
  /// Starts now, also when a start was pending.
  void Play();
  /// True when a start was pending.
  bool Cancel();
  void Finish(bool forceFinish);

  Signal<> playCallBack, finishCallBack;

 protected:
  /// The place to put a button back to its value before the level.
  virtual void OnReady() {}
  virtual void OnPlay() = 0;
  /// When forced, whatever still moves must end here.
  virtual void OnFinish(bool forceFinish) {}

 private:
  int effectId_, group_ = 0, order_ = 0;
  Seconds nextDelay_{};
  bool canBreak_ = true, isReady_ = false, playing_ = false;
  Timer playTimer_;
};
