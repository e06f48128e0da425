/*
 * Builds a box from a base and a separate lid, and animates it through named clips. The clips for
 * a shut box, and the first opening, begin by restoring the closed pose, so they can interrupt one
 * another at any point. The repeat burst skips that and relies on the lid being off already. Open
 * chooses between the two bursts by `isOpen_` and lets the glow follow.
 */
#include "economy/rewards/GiftBox.h"

#include "engine/anim/Animator.h"
#include "resources/sound/SoundManager.h"
#include "resources/sound/SoundNames.h"
#include "ui/kit/Kit.h"

namespace {

// In the units of a full-size box, from its centre.
constexpr float kFloor = -144, kRim = 20, kRimHalfWidth = 104;
// The lid turns about a point a tenth of its height above its centre.
constexpr Vec2 kLidPivot{0.5f, 0.6f};
// Offsets from the lid's closed place, not positions in the box.
constexpr Vec2 kLidPeak{-150, 330}, kLidRest{-215, -125};
/// How far the open box's light grows as it breathes, and in how many steps.
constexpr Vec2 kBreath{1.03f, 1.1f};
constexpr int kBreathSteps = 10;

}  // namespace

GiftBox::GiftBox(float size, std::string picture) : picture_(std::move(picture)) { Sized(size, size); }

void GiftBox::Build() {
  // Parts are laid out in full-size units and scaled together: a box of size 110 gets 110 / 320 =
  // 0.34375.
  rig_ = &Add("rig").Sized(kFullSize, kFullSize).SetScale(Size().x / kFullSize);

  // Its pivot is on the floor, so that it squashes and rocks like a thing that stands.
  body_ = &rig_->Add("body").Sized(kFullSize, kFullSize).SetPivot({0.5f, 0.5f + kFloor / kFullSize}).At(0, kFloor);
  light_ = &body_->Add("light").At(0, kRim).SetActive(false);
  // Its beams and glow breathe as one, each step drawn as a picture of them once it has been seen.
  beams_ = &light_->Add("beams").SetMoving(true);
  const Color gold = kit::Gold.top.Shaded(0.45f);
  for (const float spread : {70.0f, 10.0f, -50.0f}) {
    // Three nested beams that widen upwards. Spread 70 gives half-widths of 101.5 at the foot and
    // 244 at the top; spread -50 gives 71.5 and 124.
    const float top = kRimHalfWidth + 70 + spread, foot = kRimHalfWidth + spread / 4 - 20;
    const std::vector<Vec2> beam{{-foot, -10}, {foot, -10}, {top, 330}, {-top, 330}};
    beams_->Add<PolygonShape>("beam", beam, Fill{gold.WithAlpha(0), gold.WithAlpha(0.3f)});
  }
  kit::Icon(*beams_, "glow", "Kit/glow", 380).SetColor(gold);
  light_
      ->Add<Particles>("motes", ParticleStyle{.picture = "Kit/sparkle",
                                              .colors = {kWhite, kit::Gold.top},
                                              .rate = 14,
                                              .life = {0.7f, 1.3f},
                                              .speed = {120, 260},
                                              .size = {18, 40},
                                              .direction = {68, 112},
                                              .endScale = 0.2f})
      .Sized(kRimHalfWidth * 1.5f, 0);
  kit::Icon(*body_, "base", picture_ + "_base", kFullSize);
  lid_ = &kit::Icon(*body_, "lid", picture_ + "_lid", kFullSize).SetPivot(kLidPivot);
  // Makes up for the raised pivot: 0.1 * 320 = 32 units up puts the lid's picture exactly over the
  // base.
  lid_->At(0, (kLidPivot.y - 0.5f) * kFullSize);
  badgeAnchor_ = &rig_->Add("badge").At(kRimHalfWidth, kFloor + 20);

  AddShutClips();
  AddOpenClips();
}

GiftBox& GiftBox::CopyTo(Node& parent) const {
  auto& copy = parent.Add<GiftBox>("box", kFullSize, picture_);
  // Divides out the scale of the new parent. A box of size 110 at world scale 1, copied under a
  // parent at 0.5, gets 110 / 0.5 / 320 = 0.6875.
  copy.SetScale(Size().x * WorldScale().x / parent.WorldScale().x / kFullSize).SetWorldPosition(WorldRect().Center());
  return copy;
}

void GiftBox::Play(std::string_view clip) { PlayClip(*this, clip); }

void GiftBox::Open() {
  // `isOpen_` is read before the clip starts, since kOpen sets it.
  PlayClip(*this, isOpen_ ? kOpenAgain : kOpen, [this] { Play(kOpenIdle); });
}

void GiftBox::Shut() {
  // Undoes whatever a clip cut off midway may have left: squash, rocking, flash, light and a lid
  // in the air.
  isOpen_ = false;
  light_->SetActive(false);
  beams_->SetScale(1);
  body_->SetScale(1).SetRotation(0).SetOffset({}).SetFlash(0);
  lid_->SetRotation(0).SetOffset({}).SetScale(1);
}

void GiftBox::AddShutClips() {
  // Holds no tweens; playing it just runs the reset.
  AddClip(*this, kStill, [this](Tween) { Shut(); });
  AddClip(*this, kLand, [this](Tween clip) {
    Shut();
    // Stretches in the fall, flattens on impact and springs back, while the lid lifts 26 units and
    // drops with the impact.
    clip.Append(Squash({0.9f, 1.12f}, 0.16s))
        .Join(Tween::Shift(*lid_, {0, 26}, 0.16s))
        .Append(Squash({1.16f, 0.82f}, 0.09s))
        .Join(Tween::Shift(*lid_, {}, 0.09s))
        .Append(Squash({1, 1}, 0.3s).SetEase(Ease::OutBack));
  });
  AddClip(*this, kReady, [this](Tween clip) {
    Shut();
    // Swings left and right twice and dies away to upright. At t = 0.125 the sine is 1 and the
    // tilt is 7 * 0.875 = 6.125 degrees.
    const auto rock = [this](float t) { body_->SetRotation(7 * std::sin(t * 4 * kPi) * (1 - t)); };
    clip.Append(Squash({1.1f, 0.88f}, 0.12s))
        .Append(Squash({0.94f, 1.08f}, 0.16s))
        .Join(Tween::Shift(*body_, {0, 54}, 0.18s))
        .Join(Tween::Shift(*lid_, {0, 22}, 0.18s))
        .Append(Tween::Shift(*body_, {}, 0.15s).SetEase(Ease::InQuad))
        .Append(Squash({1.1f, 0.9f}, 0.07s))
        .Join(Tween::Shift(*lid_, {}, 0.07s))
        .Append(Squash({1, 1}, 0.22s).SetEase(Ease::OutBack))
        .Insert(0.12s, Tween::Number(this, 0, 1, 0.6s, rock).SetEase(Ease::Linear));
    // Pads each round to exactly kHopInterval, which the jump sound's timer also uses. The motion
    // must stay shorter than that; about 0.74 s of it leaves a pause of 0.36 s.
    clip.AppendInterval(kHopInterval - clip.Duration()).SetLoops(-1);
  });
}

void GiftBox::AddOpenClips() {
  AddClip(*this, kOpen, [this](Tween clip) {
    Shut();
    isOpen_ = true;
    // The lid lands at 0.2 + 0.62 = 0.82 s, after the body has settled at 0.6 s, so this decides
    // when kOpenIdle follows.
    constexpr Seconds kLidFlight = 0.62s;
    // A quadratic curve reaches about half the height of its control point, hence the doubled y:
    // at t = 0.5 the lid is near {-129, 299}, close to kLidPeak.
    const auto toss = [this](float t) { lid_->SetOffset(BezierPoint({{}, kLidPeak * Vec2{1, 2}, kLidRest}, t)); };
    const auto pop = [this] {
      SoundManager::PlaySound(SOUND_NAME::RewardBoxOpen);
      light_->SetActive(true);
      Burst(26);
    };
    clip.Append(Squash({1.2f, 0.74f}, kLidOffTime))
        .Join(Tween::Flash(*body_, 0.55f, kLidOffTime))
        .AppendCallback(pop)
        .Append(Squash({0.88f, 1.18f}, 0.1s))
        .Join(Tween::Flash(*body_, 0, 0.1s))
        .Append(Squash({1, 1}, 0.3s).SetEase(Ease::OutBack))
        .Insert(kLidOffTime, Tween::Scale(*light_, 1, 0.3s).From(0.2f).SetEase(Ease::OutBack))
        .Insert(kLidOffTime, Tween::Number(this, 0, 1, kLidFlight, toss).SetEase(Ease::Linear))
        .Insert(kLidOffTime, Tween::Rotate(*lid_, 360 + 28, kLidFlight))
        .Insert(kLidOffTime, Tween::Scale(*lid_, 0.8f, kLidFlight));
  });
  AddClip(*this, kOpenAgain, [this](Tween clip) {
    // The same pose as at the end of kOpen, whose turn of 360 + 28 looks like 28.
    lid_->SetOffset(kLidRest).SetRotation(28).SetScale(0.8f);  // In case it was still in the air.
    Burst(14);
    clip.Append(Squash({0.92f, 1.14f}, 0.1s).From(Vec2{1.12f, 0.86f}))
        .Append(Squash({1, 1}, 0.3s).SetEase(Ease::OutBack));
  });
  AddClip(*this, kOpenIdle, [this](Tween clip) {
    const auto breathe = [this](float along) {
      // Rounding leaves eleven different scales, so their pictures can be used again. At 0.37 the
      // step is 0.4 and the scale {1.012, 1.04}.
      beams_->SetScale(Vec2{1, 1} + (kBreath - Vec2{1, 1}) * (std::round(along * kBreathSteps) / kBreathSteps));
    };
    clip.Append(Tween::Number(beams_, 0, 1, 0.8s, breathe).SetEase(Ease::InOutSine));
    clip.SetLoops(-1, LoopType::Yoyo);
  });
}

void GiftBox::Burst(int sparks) {
  kit::Sparkle(*this, NextRewardPosition(), sparks, 460);
  // Hangs on the rig rather than the body, so that the squash does not distort it. Each burst has
  // its own ring, which removes itself once it has faded.
  Node& ring = kit::Icon(*rig_, "ring", "Kit/ring", 300).SetColor(kit::Gold.top.Shaded(0.5f)).At(0, kRim);
  Tween::Scale(ring, 2.6f, 0.45s).From(0.3f).SetEase(Ease::OutCubic);
  Tween::Fade(ring, 0, 0.45s).OnComplete([&ring] { ring.Destroy(); });
}
