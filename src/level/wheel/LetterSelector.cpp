/*
 * Turns presses, moves and releases into an ordered list of chosen slots, and tells the listener
 * when one is added or taken back. A press starts a new trace, each move finds the slot at the
 * pointer and checks it against the direction of travel, and Enter then changes the list.
 * IsHitLetter measures from pointer_, so both touch handlers must store the point there before
 * they look for a slot.
 */
#include "level/wheel/LetterSelector.h"

#include <algorithm>
#include <limits>

void LetterSelector::Init(const LetterSelectorArgs& args) {
  args_ = args;
  Reset();
}

void LetterSelector::Reset() {
  selectedLetters_.clear();
  isHitDisc_ = isOutDisc_ = false;
}

Vec2 LetterSelector::GetLetterPos(int slot) const {
  const float angle = static_cast<float>(slot) * Spacing() + args_.AppendLetterRad;
  return args_.DiscCenter + Vec2{std::cos(angle), std::sin(angle)} * args_.LetterExCircleRadius;
}

void LetterSelector::OnTouchDown(Vec2 point) {
  selectedLetters_.clear();
  direction_ = {};
  directionOrigin_ = pointer_ = point;
  isHitDisc_ = IsHitDisc(point);
  isOutDisc_ = IsOutDisc(point);
  if (const int hit = GetSelectionFan(point); hit != kNone) Enter(hit);
}

void LetterSelector::OnTouchMove(Vec2 point) {
  // A press between DiscRadius and DiscExtRadius picks nothing itself but lets later moves start a
  // trace.
  if (selectedLetters_.empty() && !isHitDisc_) return;
  pointer_ = point;
  if (Distance(point, directionOrigin_) >= args_.MoveCheckDistance) {
    direction_ = (point - directionOrigin_).Normalized();
    directionOrigin_ = point;
  }
  if (const int hit = GetSelectionFan(point); hit != kNone) {
    // The first letter, and the one where the pointer comes back onto the disc, count whatever the direction.
    const int target = selectedLetters_.empty() || isOutDisc_ ? kNone : GetTargetLetter();
    if (target == kNone || target == hit) Enter(hit);
  }
  // Updated last, since the test above needs to know where the previous point was.
  isOutDisc_ = IsOutDisc(point);
}

void LetterSelector::OnTouchUp() {
  if (!selectedLetters_.empty()) listener_.OnSelectedEnd();
  Reset();
}

// With 0, 2, 4 chosen, entering 2 takes 4 back, while entering 0 or 4 changes nothing.
void LetterSelector::Enter(int slot) {
  if (!IsSelectedLetter(slot)) {
    selectedLetters_.push_back(slot);
    listener_.OnSelectedLetter(slot);
  } else if (selectedLetters_.size() >= 2 && selectedLetters_.end()[-2] == slot) {
    const int last = selectedLetters_.back();
    selectedLetters_.pop_back();
    listener_.OnUnSelectedLetter(last);
  }
}

bool LetterSelector::IsSelectedLetter(int slot) const { return std::ranges::count(selectedLetters_, slot) > 0; }

int LetterSelector::RadToLetterIndex(float angle) const {
  // The half spacing centres each sector on its slot. With five slots and slot 0 at 90 degrees, a
  // point at 100 gives (100 + 360 - 90 + 36) mod 360 = 46, and 46 / 72 truncates to slot 0.
  const float turned = std::fmod(angle + 2 * kPi - args_.AppendLetterRad + Spacing() / 2, 2 * kPi);
  return std::clamp(static_cast<int>(turned / Spacing()), 0, args_.LetterCount - 1);
}

int LetterSelector::GetSelectionFan(Vec2 point) const {
  const Vec2 fromCenter = point - args_.DiscCenter;
  if (args_.LetterCount < 1 || IsOutDisc(point) || fromCenter.Length() <= args_.SafeAreaRadius) return kNone;
  for (int slot = 0; slot < args_.LetterCount; ++slot) {
    if (IsHitLetter(slot)) return slot;
  }
  return RadToLetterIndex(std::atan2(fromCenter.y, fromCenter.x));
}

int LetterSelector::GetTargetLetter() const {
  int best = kNone;
  float bestAngle = std::numeric_limits<float>::max();
  for (int slot = 0; slot < args_.LetterCount; ++slot) {
    // back() needs a chosen letter, so OnTouchMove asks for a target only when the list is not
    // empty.
    if (slot == selectedLetters_.back()) continue;
    if (IsHitLetter(slot)) return slot;
    const auto angle = GetAngle(GetLetterPos(slot) - directionOrigin_, direction_);
    if (angle && *angle < bestAngle) {
      best = slot;
      bestAngle = *angle;
    }
  }
  return best;
}

std::optional<float> LetterSelector::GetAngle(Vec2 a, Vec2 b) {
  if (a == Vec2{} || b == Vec2{}) return std::nullopt;
  // Rounding can take the product past 1 when the pointer heads straight for a letter.
  return std::acos(std::clamp(Dot(a / a.Length(), b / b.Length()), -1.0f, 1.0f));
}
