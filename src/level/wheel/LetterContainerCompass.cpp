/*
 * Draws a compass from simple shapes and plays its entrance, needle swing and exit. Show stores
 * the angle and the callback and starts the "show" clip, which calls OnAnimCompassShow partway to
 * turn the needle. Hide plays the exit and then switches the root off.
 */
#include "level/wheel/LetterContainerCompass.h"

#include "ui/kit/Kit.h"

namespace {

constexpr float kRadius = 104, kNeedleLength = 92, kNeedleWidth = 20;
constexpr int kMarks = 16;
/// The needle is drawn pointing down.
constexpr float kNeedleRestDegrees = 270;
constexpr Seconds kNeedleInTime = 0.5s, kTurnTime = 0.8s, kPointedDelay = 0.72s;

/// A point of the needle or the rose, lit on one side.
void AddBlade(Node& parent, float length, float width, kit::Tone tone, float degrees) {
  // Two triangles share the edge from the origin to (0, length), one on each side. The blade
  // points up before it is turned, so 180 degrees makes it point down.
  for (const float side : {-1.0f, 1.0f}) {
    const std::vector<Vec2> points{{0, 0}, {side * width, 0}, {0, length}};
    parent.Add<PolygonShape>("blade", points, side < 0 ? tone.top : tone.bottom).SetRotation(degrees);
  }
}

}  // namespace

void LetterContainerCompass::Build() {
  root_ = &Add("root");
  for (const auto& [radius, width] : {std::pair{kRadius, 6.0f}, {kRadius - 28, 2.0f}}) {
    const ShapeStyle ring{.fill = kClear, .radius = ShapeStyle::kRound, .borderWidth = width};
    circles_.push_back(&kit::Plate(*root_, "ring", ring, {2 * radius, 2 * radius}));
  }
  for (int i = 0; i < kMarks; ++i) {
    // Sixteen marks stand 22.5 degrees apart. Those at 0, 90, 180 and 270 are 18 long, the others
    // 9.
    const float degrees = 360.0f * static_cast<float>(i) / kMarks;
    Node& mark = kit::Plate(*root_, "mark", kit::Flat(kWhite, 2), {i % 4 == 0 ? 18.0f : 9.0f, 4});
    circles_.push_back(&mark.SetPosition(Vec2::FromAngle(degrees) * (kRadius - 17)).SetRotation(degrees));
  }
  for (const float degrees : {45.0f, 135.0f, 225.0f, 315.0f}) AddBlade(*root_, 64, 13, kit::Gold, degrees);

  needle_ = &root_->Add("needle");
  // The coral half is the pointing end; the shorter slate one is its tail.
  AddBlade(*needle_, kNeedleLength, kNeedleWidth, kit::Coral, 180);
  AddBlade(*needle_, kNeedleLength * 0.75f, kNeedleWidth, kit::Slate, 0);
  kit::Plate(*root_, "pin", kit::Raised(kit::Gold, ShapeStyle::kRound, 2), {26, 28});

  // The needle starts at 0.3 s, before the root's 0.4 s turn is over.
  AddClip(*this, "show", [this](Tween clip) {
    clip.Append(kit::PopIn(*root_))
        .Join(Tween::Rotate(*root_, 0, 0.4s).From(90).SetEase(Ease::OutCubic))
        .InsertCallback(0.3s, [this] { OnAnimCompassShow(); });
  });
  AddClip(*this, "hide", [this](Tween clip) { clip.Append(kit::PopOut(*root_)); });
}

// Stays hidden until Show, also when the wheel is enabled again after being left with the compass
// open.
void LetterContainerCompass::OnEnable() { root_->SetActive(false); }

void LetterContainerCompass::OnDisable() { GetOrAdd<Animator>().StopAll(); }

void LetterContainerCompass::InitBgColor(bool onLightDisc) {
  // Reaches the rings and marks; the needle, the rose and the pin keep their own colours.
  for (Node* circle : circles_) circle->SetColor(onLightDisc ? kit::kInk : kWhite);
}

void LetterContainerCompass::Show(float degrees, Action onPointed) {
  // Kept in fields because the clip, built once, needs them later.
  compassAngle_ = degrees;
  onPointed_ = std::move(onPointed);
  root_->SetActive(true);
  needle_->SetAlpha(0).SetScale({1, 0.3f}).SetRotation(0);
  PlayClip(*this, "show");
}

void LetterContainerCompass::OnAnimCompassShow() {
  // Turns from the downward rest: a letter at the top, 90 degrees, needs 90 - 270 = -180, one at
  // the bottom needs 0.
  Tween::Sequence(WhileEnabled())
      .Append(Tween::Rotate(*needle_, compassAngle_ - kNeedleRestDegrees, kTurnTime).SetEase(Ease::OutCubic))
      .Join(Tween::Fade(*needle_, 1, kNeedleInTime))
      .Join(Tween::Scale(*needle_, 1, kNeedleInTime));
  // Fires 0.08 s before the 0.8 s turn ends, about 1.02 s after Show.
  if (onPointed_) Timer::After(WhileEnabled(), kPointedDelay, onPointed_);
}

void LetterContainerCompass::Hide() {
  PlayClip(*this, "hide", [this] { root_->SetActive(false); });
}
