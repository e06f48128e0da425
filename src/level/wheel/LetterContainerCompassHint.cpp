// The wheel's part in the compass hint.

#include "core/EventCenter.h"
#include "level/LevelLook.h"
#include "level/wheel/LetterContainerBase.h"
#include "level/wheel/LetterContainerCompass.h"
#include "level/wheel/LetterSpelt.h"
#include "ui/kit/Kit.h"

namespace {

// The glow's rise and fall take 5/14 + 2/14 = 0.5 s together, as long as kMoveTime.
constexpr Seconds kMoveTime = 0.5s, kStressInTime = Seconds(5.0f / 14), kStressOutTime = Seconds(1.0f / 7);
constexpr float kSpreadDistance = 20, kSpreadScale = 0.67f, kDimmedAlpha = 0.67f, kStressSize = 230;

bool Matches(const LetterSpeltBase& letter, const std::string& wanted) {
  return Text::EqualsIgnoreCase(letter.Letter(), wanted);
}

/// The last one that matches, or else the first.
LetterSpeltBase& TargetOf(const std::vector<LetterSpeltBase*>& letters, const std::string& wanted) {
  // Throws on an empty wheel, so the hint needs letters laid out.
  LetterSpeltBase* target = letters.at(0);
  for (LetterSpeltBase* letter : letters) {
    if (Matches(*letter, wanted)) target = letter;
  }
  return *target;
}

}  // namespace

void LetterContainerBase::ShowCompassAnim(const std::string& letter, Hint2CompassCallback onPointed) {
  // A running shuffle is finished first, or the positions cached below would be points along the
  // way. The callback holds copies of the letter and of onPointed, since it runs about a second
  // after this call returns.
  shuffle_.Complete();
  EventCenter::Send(EventKeys::EventShuffBtnStateChange, false);
  InitCompassColor();
  compass_->Show(SpreadLetterForCompass(letter), [=, this] { onPointed(StressLetterInCompassDirection(letter)); });
}

void LetterContainerBase::InitCompassColor() { compass_->InitBgColor(LevelLook::HasLightWheel()); }

// Moves each letter 20 outwards and shrinks it: on a wheel of three, from 1.42 to about 0.95. The
// resting places are cached in letterSpelts_ order for the way back.
float LetterContainerBase::SpreadLetterForCompass(const std::string& letter) {
  const float scale = GetLetterScale(static_cast<int>(letterSpelts_.size()));
  const Tween spread = Tween::Sequence(WhileEnabled());
  letterOriginPosCache_.clear();
  for (LetterSpeltBase* each : letterSpelts_) {
    const Vec2 origin = letterOriginPosCache_.emplace_back(each->Position());
    spread.Insert(0s, Tween::Move(*each, origin + (origin - kCenter).Normalized() * kSpreadDistance, kMoveTime))
        .Insert(0s, Tween::Scale(*each, kSpreadScale * scale, kMoveTime));
  }
  // The letters move straight away from the centre, so the angle is the same before, during and
  // after the spread.
  return (TargetOf(letterSpelts_, letter).Position() - kCenter).Angle();
}

// Every matching letter grows back and glows, and the rest dim. With two E on the wheel both light
// up, but the one returned is the last, the same that the needle points to.
Node& LetterContainerBase::StressLetterInCompassDirection(const std::string& letter) {
  const float scale = GetLetterScale(static_cast<int>(letterSpelts_.size()));
  const Tween stress = Tween::Sequence(WhileEnabled());
  for (LetterSpeltBase* each : letterSpelts_) {
    if (!Matches(*each, letter)) {
      stress.Insert(0s, Tween::Fade(*each, kDimmedAlpha, kMoveTime));
      continue;
    }
    stress.Insert(0s, Tween::Scale(*each, scale, kMoveTime));
    Node& highlight = kit::Icon(*this, "stress", "Kit/glow", kStressSize).SetColor(kit::Gold.bottom).SetAlpha(0);
    highlight.SetWorldPosition(each->WorldPosition()).SetSiblingIndex(letterSpeltParent_->SiblingIndex());
    // Bound to the highlight itself, which destroys itself at the end, so there is nothing to
    // clear up later.
    Tween::Sequence(&highlight)
        .Append(Tween::Fade(highlight, 1, kStressInTime))
        .Append(Tween::Fade(highlight, 0, kStressOutTime))
        .OnComplete([&highlight] { highlight.Destroy(); });
  }
  return TargetOf(letterSpelts_, letter);
}

void LetterContainerBase::ResetCompassAndLetters() {
  ResetLetterPosFromCompassHint();
  compass_->Hide();
  EventCenter::Send(EventKeys::EventShuffBtnStateChange, true);
}

void LetterContainerBase::ResetLetterPosFromCompassHint() {
  const float scale = GetLetterScale(static_cast<int>(letterSpelts_.size()));
  // Like a shuffle, so that no trace or shuffle starts from letters that are out of place.
  isShuffling_ = true;
  // Held in shuffle_ so that Shuffle completes the way back before it reads positions, and
  // ResetSpelling can kill it.
  shuffle_ = Tween::Sequence(WhileEnabled()).OnComplete([this] { isShuffling_ = false; });
  // Places are matched by index, which shuffles do not change in letterSpelts_. The smaller size
  // bounds the loop, as the cache is empty when no hint has been shown.
  for (size_t i = 0; i < std::min(letterSpelts_.size(), letterOriginPosCache_.size()); ++i) {
    shuffle_.Insert(0s, Tween::Move(*letterSpelts_[i], letterOriginPosCache_[i], kMoveTime))
        .Insert(0s, Tween::Scale(*letterSpelts_[i], scale, kMoveTime))
        .Insert(0s, Tween::Fade(*letterSpelts_[i], 1, kMoveTime));
  }
}
