/*
 * Builds an effect's parts once, by type, and replays them at each activation. `Build` hangs
 * pictures on `body_` or on the node itself and fills two lists: `emitters_` with the spark
 * sources and their rates, and `motions_` with functions that reset a part and then animate it.
 * `OnEnable` undoes what the last play changed and lets the motions write themselves onto one new
 * timeline. The node is moved through the world from outside; `LateUpdate` merely turns the body
 * to follow. `Fizzle` ends a play while its last sparks are still in the air.
 */
#include "level/hints/HintEffect.h"

#include "ui/kit/Kit.h"

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 lens{16, -16};
  Vec2 flame{-60, 0};
} kPlaces;

using enum HINT_EFFECT_TYPE;

constexpr const char *kGlow = "Kit/glow", *kSparkle = "Kit/sparkle", *kRing = "Kit/ring";

/// Glitter left behind by something in flight.
ParticleStyle Glitter(Color color, float rate) {
  return {.picture = kSparkle,
          .colors = {kWhite, color, color},
          .rate = rate,
          .life = {0.3f, 0.6f},
          .speed = {10, 90},
          .size = {22, 48},
          .spin = {-160, 160},
          .gravity = {0, -160},
          .endScale = 0.15f,
          .burst = 0};
}

/// Sparks thrown out once, which slow down within about `reach`.
ParticleStyle Spray(std::string picture, std::vector<Color> colors, int count, float reach) {
  // The sparks start fast and are braked hard by `speedKept`: a reach of 130 gives starting speeds
  // from 208 to 520.
  return {.picture = std::move(picture),
          .colors = std::move(colors),
          .life = {0.45f, 0.85f},
          .speed = {reach * 1.6f, reach * 4},
          .size = {26, 56},
          .spin = {-240, 240},
          .gravity = {0, -reach},
          .speedKept = 0.02f,
          .endScale = 0.2f,
          .burst = count};
}

}  // namespace

void HintEffect::Build() {
  body_ = &Add("body");
  switch (type_) {
    case HINT_1_FLY:
      BuildMagnifier();
      break;
    case HINT_2_FLY:
      // Nothing is put on the body here. What is seen to fly is the letter copy that `HintFlights`
      // sends along the same path.
      AddTrail(kit::Gold.top, 54, 0.3f);
      AddSparks(Glitter(kit::Gold.top, 60), 40);
      break;
    case HINT_SINGLE_BOMB:
      BuildSingleBomb();
      break;
    case HINT_3_FLY:
      BuildRocket();
      break;
    case HINT_BIG_BOMB:
      BuildBigBomb();
      break;
    case HINT_4_FLY:
      BuildPaperPlane();
      break;
    case HINT_BIG_BOMB_FLY:
      BuildComet(kit::Gold.bottom, 150);
      break;
    case HINT_4_WORD_MODE_UP:
      BuildSweep(90);
      break;
    case HINT_4_WORD_MODE_DOWN:
      BuildSweep(-90);
      break;
    case HINT_4_WORD_MODE_LEFT:
      BuildSweep(180);
      break;
    case HINT_4_WORD_MODE_RIGHT:
      BuildSweep(0);
      break;
    case HINT_4_START:
      AddFlash(kRing, kit::Blue.top, 260, 0s, 0.45s);
      AddSparks(Spray(kSparkle, {kWhite, kit::Blue.top}, 16, 120));
      break;
  }
  // The body was added first, so the trails and sparks made since would cover it.
  body_->BringToFront();
}

void HintEffect::OnEnable() {
  SetAlpha(1);
  // A former play may have left the body hidden, faded or scaled. This comes before the motions,
  // which set starting values of their own.
  body_->SetActive(true).SetAlpha(1).SetScale(1);
  // The effect has to be in place before it is activated. Otherwise the jump from where it last
  // landed would count as a step and turn the body.
  lastPosition_ = Position();
  for (const auto& [particles, rate] : emitters_) {
    // `Fizzle` sets the rate to 0 in the style itself, so the built rate has to be put back for
    // each play.
    particles->Style().rate = rate;
    particles->Play();
  }
  const Tween timeline = Tween::Sequence(WhileEnabled());
  for (const auto& motion : motions_) motion(timeline);
}

void HintEffect::LateUpdate() {
  const Vec2 step = Position() - lastPosition_;
  // Short steps are not recorded, so they add up until they give a clear direction: at 0.2 units a
  // frame along a line, the body turns on the third frame, at 0.6.
  if (!facesAhead_ || step.Length() < 0.5f) return;
  body_->SetRotation(step.Angle());
  lastPosition_ = Position();
}

// The node itself stays active so that the remaining sparks are still drawn; the caller puts it
// away later.
void HintEffect::Fizzle() {
  body_->SetActive(false);
  for (const Emitter& emitter : emitters_) emitter.particles->Style().rate = 0;
}

// ---- Parts

void HintEffect::AddTrail(Color color, float width, float lifeSeconds) {
  Add<Trail>("trail", width, lifeSeconds).SetColor(color);
  Add<Trail>("trail_core", width * 0.4f, lifeSeconds * 0.8f);
}

void HintEffect::AddSparks(ParticleStyle style, float spread) {
  auto& particles = Add<Particles>("sparks", std::move(style));
  particles.Sized(spread, spread);
  // `style` has been moved from by now, so the rate is read back from the particles.
  emitters_.push_back({&particles, particles.Style().rate});
}

void HintEffect::AddFlash(std::string_view picture, Color color, float size, Seconds delay, Seconds duration) {
  Node& flash = kit::Icon(*this, "flash", picture, size).SetColor(color);
  // The start values are set at each play, since the one before left the flash at full size and
  // invisible. The growth comes mostly early and the fade later, so the flash is large before it
  // dims.
  motions_.push_back([=, &flash](Tween timeline) {
    flash.SetScale(0).SetAlpha(1);
    timeline.Insert(delay, Tween::Scale(flash, 1, duration).SetEase(Ease::OutQuart))
        .Insert(delay, Tween::Fade(flash, 0, duration).SetEase(Ease::InOutSine));
  });
}

Node& HintEffect::AddCraft(std::string_view picture, float size, float pictureDegrees) {
  facesAhead_ = true;
  motions_.push_back([this](Tween timeline) {
    body_->SetRotation(90).SetScale(0.5f);
    timeline.Insert(0s, Tween::Scale(*body_, 1, 0.3s).SetEase(Ease::OutBack));
  });
  // Turning the picture back by the angle it is drawn at makes it face right within the body,
  // whose rotation can then be the angle of travel. With a picture drawn at 40 degrees, a step
  // straight up sets the body to 90 and the picture ends up at 50 degrees more than drawn.
  return kit::Icon(*body_, "craft", picture, size).SetRotation(-pictureDegrees);
}

// ---- Things that fly

void HintEffect::BuildMagnifier() {
  AddTrail(kit::Blue.top, 60, 0.3f);
  AddSparks(Glitter(kit::Gold.top, 70), 60);
  kit::Icon(*body_, "halo", kGlow, 260).SetColor(kit::Gold.top.Shaded(0.4f));
  // The lens, not the middle of the picture, comes to rest on the cell.
  kit::Icon(*body_, "lens", "Kit/hint_1", 170).SetPosition(kPlaces.lens);
  // The entrance takes 0.65 s, as long as `kHint1FlyTime`. The flight then scales and fades this
  // same body, so a longer entrance would compete with it.
  motions_.push_back([this](Tween timeline) {
    body_->SetScale(0.4f).SetRotation(-50);
    timeline.Insert(0s, Tween::Scale(*body_, 1.25f, 0.35s))
        .Insert(0.35s, Tween::Scale(*body_, 1, 0.3s).SetEase(Ease::InOutSine))
        .Insert(0s, Tween::Rotate(*body_, 0, 0.65s).SetEase(Ease::OutBack));
  });
}

void HintEffect::BuildRocket() {
  AddSparks({.picture = kGlow,
             .colors = {kWhite.WithAlpha(0.7f), kit::Slate.top.WithAlpha(0.7f)},
             .rate = 90,
             .life = {0.35f, 0.6f},
             .speed = {10, 70},
             .size = {50, 80},
             .endScale = 2.2f,
             .burst = 10},
            24);
  AddTrail(kit::Gold.bottom, 70, 0.3f);
  AddSparks(Glitter(kit::Gold.bottom, 110), 30);
  kit::Icon(*body_, "flame", kGlow, 190).SetColor(kit::Gold.bottom).SetPosition(kPlaces.flame);
  AddCraft("Kit/hint_3", 150, 45);
}

void HintEffect::BuildPaperPlane() {
  AddTrail(kit::Blue.top, 36, 0.55f);
  AddSparks(Glitter(kit::Blue.top, 50), 30);
  AddCraft("Kit/hint_4", 130, 40);
}

void HintEffect::BuildComet(Color color, float size) {
  AddTrail(color, size * 0.36f, 0.28f);
  AddSparks(Glitter(color, 60), size * 0.15f);
  kit::Icon(*body_, "halo", kGlow, size).SetColor(color);
  kit::Icon(*body_, "star", kSparkle, size * 0.6f);
}

void HintEffect::BuildSweep(float degrees) {
  BuildComet(kit::Blue.top, 200);
  // The picture is drawn at 40 degrees, hence the subtraction: a sweep to the left, 180, turns it
  // by 140. It is not a craft, since its direction is fixed.
  kit::Icon(*body_, "plane", "Kit/hint_4", 96).SetRotation(degrees - 40);
}

// ---- Bursts

void HintEffect::BuildSingleBomb() {
  AddFlash(kGlow, kit::Gold.top.Shaded(0.5f), 340, 0s, 0.4s);
  AddFlash(kRing, kit::Gold.top, 240, 0s, 0.5s);
  AddSparks(Spray(kSparkle, {kWhite, kit::Gold.top, kit::Gold.bottom}, 18, 130));
}

void HintEffect::BuildBigBomb() {
  AddFlash("Kit/rays", kit::Gold.top, 1000, 0s, 0.7s);
  AddFlash(kGlow, kit::kCream, 1100, 0s, 0.5s);
  AddFlash(kRing, kit::Coral.top, 760, 0s, 0.65s);
  AddFlash(kRing, kit::Gold.top, 520, 0.1s, 0.65s);
  const std::vector<Color> colors{kit::Gold.top, kit::Coral.top, kit::Blue.top, kit::Green.top, kit::Purple.top};
  ParticleStyle stars = Spray(kSparkle, colors, 80, 360), paper = Spray("", colors, 50, 320);
  stars.life = {0.7f, 1.3f};
  stars.size = {40, 80};
  // The scraps live longest of all, up to 1.7 s, which has to stay below `kBurstLife` in
  // `HintFlights`.
  paper.life = {1.0f, 1.7f};
  paper.size = {16, 26};
  paper.gravity = {0, -900};
  paper.endScale = 0.8f;
  AddSparks(stars);
  AddSparks(paper);
}
