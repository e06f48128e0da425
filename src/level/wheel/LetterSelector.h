#pragma once

#include <optional>
#include <vector>

#include "core/Prelude.h"
#include "engine/Math.h"

/// The disc that a `LetterSelector` works on.
struct LetterSelectorArgs {
  int LetterCount = 0;
  /// The angle of slot 0, in radians anticlockwise from the x axis.
  float AppendLetterRad = kPi / 2;
  /// Within this distance of a slot the pointer is on it, whichever way it moves.
  float LetterRadius = 10;
  float DiscRadius = 240;
  /// A press within this radius may still become a selection.
  float DiscExtRadius = 240;
  Vec2 DiscCenter;
  /// The dead zone in the middle.
  float SafeAreaRadius = 60;
  /// The circle that the slots lie on.
  float LetterExCircleRadius = 160;
  /// The travel after which the direction of movement is measured anew.
  float MoveCheckDistance = 5;
};

/// Works out from pointer positions alone which slots of the wheel the player means. Each slot owns a sector of the
/// disc, and the direction of movement keeps a sweep from picking the slots that it merely passes.
class LetterSelector {
 public:
  static constexpr int kNone = -1;

  class ISelectListener {
   public:
    virtual ~ISelectListener() = default;
    virtual void OnSelectedLetter(int slot) = 0;
    virtual void OnUnSelectedLetter(int slot) = 0;
    virtual void OnSelectedEnd() = 0;
  };

  explicit LetterSelector(ISelectListener& listener) : listener_(listener) {}

  void Init(const LetterSelectorArgs& args);
  /// Drops the selection without telling the listener.
  void Reset();
  const LetterSelectorArgs& SelectorArgs() const { return args_; }
  /// Slots run anticlockwise.
  Vec2 GetLetterPos(int slot) const;

  void OnTouchDown(Vec2 point);
  void OnTouchMove(Vec2 point);
  void OnTouchUp();

 private:
  /// In radians; none when either vector has no length.
  static std::optional<float> GetAngle(Vec2 a, Vec2 b);

  float Spacing() const { return 2 * kPi / static_cast<float>(args_.LetterCount); }
  bool IsHitDisc(Vec2 point) const { return Distance(point, args_.DiscCenter) <= args_.DiscExtRadius; }
  bool IsOutDisc(Vec2 point) const { return Distance(point, args_.DiscCenter) > args_.DiscRadius; }
  bool IsHitLetter(int slot) const { return Distance(pointer_, GetLetterPos(slot)) <= args_.LetterRadius; }
  bool IsSelectedLetter(int slot) const;
  int RadToLetterIndex(float angle) const;
  /// The slot that a point selects.
  int GetSelectionFan(Vec2 point) const;
  /// The slot that the movement heads for.
  int GetTargetLetter() const;
  void Enter(int slot);

  ISelectListener& listener_;
  LetterSelectorArgs args_;
  Vec2 pointer_, directionOrigin_, direction_;
  bool isHitDisc_ = false, isOutDisc_ = false;
  std::vector<int> selectedLetters_;
};
