#pragma once

#include <array>

#include "core/Prelude.h"
#include "engine/Audio.h"
#include "engine/Timer.h"
#include "engine/anim/Tween.h"
#include "engine/widgets/Button.h"

class GiftBox;

/// A waypoint in the world, with the offsets of the controls of the segment that leads to it: A from that segment's
/// start, B from the waypoint.
struct PathPoint {
  Vec2 Point, BarA, BarB;
};

/// The shape of a box's way to the middle of the screen, and from there down to where it is opened.
struct FlyBoxOpenTweenInfo {
  float StartTargetScale = 1.15f, DownTargetScale = 0.9f;
  Seconds Time1 = 0.55s, Time2 = 0.2s, DelayTime = 0.35s, ToClaimTime = 0.28s;
  Easing ScaleCurve = Ease::OutQuad, MoveCurve = Ease::OutSine, OpenMoveCurve = Ease::InQuad;
  Easing ToClaimCurve = Ease::InOutQuad;
  Vec2 ToClaimTarget{0, -350};
  std::array<PathPoint, 3> pathArr{{{{90, 250}, {40, 160}, {70, -50}},  //
                                    {{0, 250}, {-40, 30}, {20, 30}},
                                    {{0, 30}, {0, -70}, {0, 70}}}};

  /// The same flight from the other side of the screen.
  FlyBoxOpenTweenInfo Mirrored() const;
  // The two legs as cubic Bezier segments, each written as its end and then its two controls.
  std::vector<Vec2> GetPosArr1(Vec2 boxPosition) const;
  std::vector<Vec2> GetPosArr2() const;
};

/// The stage on which a gift box flies in, waits for its tap and moves down to be opened. It fills its parent, and its
/// clips "beforeReadyClaim", "toClaim" and "readyClaim" set the scene for those three.
class BoxFlight : public Node {
 public:
  /// Empties the stage and stops its sounds. Also happens when it is hidden.
  void Reset();
  /// Puts a copy of `box` over it.
  void Load(const GiftBox& box);
  /// Null when there is none, or once another screen has taken it.
  GiftBox* Box() const;

  void Fly(Action onLanded);
  /// Calls back, with the box hopping, when it has rested a moment after the flight.
  void AfterRest(Action onReady);
  /// In step with the hops, in real time.
  void PlayJumpSoundLoop();
  void StopJumpSound();
  void MoveDown(Action onDown);

  /// Named "open". The whole stage takes the tap.
  Button& OpenButton() const { return *openBtn_; }

 protected:
  void Build() override;
  void OnDisable() override { Reset(); }

 private:
  FlyBoxOpenTweenInfo tweenInfo_;
  Node *halo_ = nullptr, *prompt_ = nullptr, *boxContainer_ = nullptr;
  Button* openBtn_ = nullptr;
  Timer jumpSoundLoop_;
  Playback jumpSound_;
  Owner flight_;
};
