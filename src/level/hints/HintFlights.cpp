/*
 * Plays the hints' flights and bursts by borrowing a `HintEffect` from a pool, moving it and
 * giving it back. `DequeueEffect` hands one out already in place and playing; `Land` and
 * `EnqueueEffectAfter` return it once its sparks have had time to go. Flights and return timers
 * are tied to `WhileEnabled()`, so they end when the node is disabled, and `OnDisable` collects
 * the effects they would have returned. The callbacks run at the moments of landing, which is when
 * the caller changes the cells.
 */
#include "level/hints/HintFlights.h"

#include "engine/Engine.h"
#include "engine/Timer.h"
#include "level/grid/UILetterGrid.h"
#include "resources/sound/SoundManager.h"
#include "services/device/VibrateHelper.h"
#include "ui/fly/FlyEffects.h"

namespace {

using enum HINT_EFFECT_TYPE;

// How long an effect is kept after a burst or a landing. They cover the longest particle lives set
// in `HintEffect`: 1.7 s for the big bomb's scraps and 0.6 s for the glitter in flight.
constexpr Seconds kBurstLife = 2s, kSparkLife = 0.6s;
constexpr int kFlyAngle = 25, kBombAngle = 30;

// Together these put the reveal 0.76 s after the call: 0.01 + 0.65 + 0.1.
constexpr Seconds kHint1StartDelay = 0.01s, kHint1FlyTime = 0.65s, kHint1RevealDelay = 0.1s, kHint1LingerTime = 0.3s;
constexpr Seconds kHint2Stagger = 0.2s, kHint2FlyTime = 0.8s, kHint2HoldTime = 0.1s;
constexpr float kHint2StartScale = 0.8f, kHint2EndScale = 1.2f;
constexpr Seconds kHint3FlyTime = 0.65s, kHint3BombFlyDelayTime = 0.2s, kHint3BombFlyTime = 0.5s;
constexpr Seconds kHint4FlyTime = 1.5s;
// The cells turn over faster than the sweep passes them: three cells away, the letter starts at
// 0.3 s and the sweep arrives at 0.48 s.
constexpr Seconds kHint4WordModeLetterInterval = 0.1s, kHint4WordModeEffectInterval = 0.16s;
constexpr Seconds kHint4WordModeEffectFadeOutTime = 0.14s;
constexpr float kHint4WordModeEffectOffset = 70;

/// Effects on a cell follow its size, within limits that keep them visible.
float ScaleOn(const Node& cell) { return std::clamp(cell.Scale().x, 0.75f, 1.3f); }

/// Cubic Bezier segments to be travelled at an even pace.
class EvenPath {
 public:
  /// `segments` as `HintFlights::GetBezierPath` gives them.
  EvenPath(Vec2 start, const std::array<Vec2, 12>& segments) : start_(start), segments_(segments) {
    // Measures the curve as 40 short chords. `lengths_` starts with a 0, so it ends up with 41
    // rising entries and `back()` is valid from the first round.
    for (int step = 1; step <= kSegments * kResolution; ++step) {
      const auto at = static_cast<float>(step);
      lengths_.push_back(lengths_.back() + Distance(AtStep(at - 1), AtStep(at)));
    }
  }

  /// The point at a share of the length.
  Vec2 At(float share) const {
    const float length = Clamp01(share) * lengths_.back();
    // The first entry beyond `length` is never the leading 0, so `after[-1]` exists and the
    // divisor below is above zero. With lengths 0, 3, 5 and a wanted 4, it finds the 5, `between`
    // is 0.5 and the step is 1.5. The full length has no entry beyond it and gives the end point.
    const auto after = std::ranges::upper_bound(lengths_, length);
    if (after == lengths_.end()) return AtStep(kSegments * kResolution);
    const float between = (length - after[-1]) / (*after - after[-1]);
    return AtStep(static_cast<float>(after - lengths_.begin() - 1) + between);
  }

 private:
  static constexpr int kSegments = 4, kResolution = 10;

  Vec2 AtStep(float step) const {
    // Step 25 lies half-way along segment 2. Step 40 would open a fifth segment, so it is held to
    // the last one, with a share of 1. Each segment starts where the one before ended.
    const int segment = std::min(static_cast<int>(step) / kResolution, kSegments - 1), first = segment * 3;
    const Vec2 from = segment == 0 ? start_ : segments_[first - 3];
    return BezierPoint({from, segments_[first + 1], segments_[first + 2], segments_[first]},
                       step / kResolution - static_cast<float>(segment));
  }

  Vec2 start_;
  std::array<Vec2, 12> segments_;
  /// From the start to each step.
  std::vector<float> lengths_{0};
};

}  // namespace

void HintFlights::Build() {
  SetBlocksInput(false);
  effects_ = &Add("effects");
  // Added after the effects, so that the letters are drawn over their glitter.
  letterCopies_ = &Add("copies");
}

// `EnqueueEffect` removes the effect from the list, which is what ends the loop; iterating over
// the list instead would not survive the removal.
void HintFlights::OnDisable() {
  while (!usingEffectList_.empty()) EnqueueEffect(*usingEffectList_.back());
  // Copies are not pooled, and the tweens that would have destroyed them no longer complete.
  letterCopies_->DestroyChildren();
}

// ---- The pool

HintEffect& HintFlights::DequeueEffect(HINT_EFFECT_TYPE type, Vec2 world, float scale) {
  // Idle effects are kept by type because their parts are fixed when they are built. The pool
  // holds plain pointers; the nodes belong to `effects_`.
  auto& idle = dicEffect_[type];
  if (idle.empty()) {
    idle.push_back(static_cast<HintEffect*>(&effects_->Adopt(std::make_unique<HintEffect>(type), "effect", false)));
  }
  HintEffect& effect = *idle.back();
  idle.pop_back();
  usingEffectList_.push_back(&effect);
  // Activation comes last: it starts the play, and `OnEnable` takes the position it finds as the
  // start of the flight.
  effect.SetWorldPosition(world).SetScale(scale).BringToFront().SetActive(true);
  return effect;
}

// An effect may be returned once per loan. Returned twice, it would be idle twice over and be
// handed to two flights at the same time.
void HintFlights::EnqueueEffect(HintEffect& effect) {
  std::erase(usingEffectList_, &effect);
  effect.SetActive(false);
  dicEffect_[effect.Type()].push_back(&effect);
}

void HintFlights::EnqueueEffectAfter(HintEffect& effect, Seconds delay) {
  Timer::After(WhileEnabled(), delay, [this, &effect] { EnqueueEffect(effect); });
}

void HintFlights::Land(HintEffect& effect) {
  effect.Fizzle();
  // Until this runs the effect counts as in use, so no new flight can take it and cut its sparks
  // short.
  EnqueueEffectAfter(effect, kSparkLife);
}

// ---- Bursts

void HintFlights::PlayParticleSingleBombAnim(const Node& target) {
  EnqueueEffectAfter(DequeueEffect(HINT_SINGLE_BOMB, target.WorldPosition(), ScaleOn(target)), kBurstLife);
}

void HintFlights::PlayParticleBigBombAnim(Node& grid) {
  VibrateHelper::PlayVibrationModule(VibrationModule::FireworkUse);
  EnqueueEffectAfter(DequeueEffect(HINT_BIG_BOMB, grid.WorldPosition()), kBurstLife);
  // The grid shakes for just as long as the rocket waits before throwing its bombs.
  Tween::Shake(grid, {7, 12}, kHint3BombFlyDelayTime, 3);
}

// ---- The magnifier

void HintFlights::PlayParticleFlyMoveAnim(const Node& origin, UILetterGridBase& target, AnimCallBack onLand) {
  // Both ends are read now, so `origin` may move or vanish afterwards. `target` is used again at
  // the landing and has to live until then.
  const UITools::FlyArc arc{origin.WorldPosition(), target.WorldPosition(), kHint1FlyTime, true, kFlyAngle,
                            Ease::InOutSine};
  Timer::After(WhileEnabled(), kHint1StartDelay, [=, this, &target] {
    HintEffect& lens = DequeueEffect(HINT_1_FLY, arc.from, ScaleOn(target));
    // The flight ends at 0.65 s and the lens lingers until 0.95 s. The burst and `onLand` come at
    // 0.75 s, while the lens is still fading over the cell.
    Tween::Sequence(WhileEnabled())
        .Append(UITools::FlyEffect(WhileEnabled(), lens, nullptr, arc, {}))
        .Append(Tween::Scale(lens.Body(), 1.6f, kHint1LingerTime).SetEase(Ease::InQuad))
        .Join(Tween::Fade(lens.Body(), 0, kHint1LingerTime).SetEase(Ease::InQuad))
        .InsertCallback(kHint1FlyTime + kHint1RevealDelay,
                        [=, this, &target] {
                          PlayParticleSingleBombAnim(target);
                          onLand();
                        })
        .OnComplete([this, &lens] { Land(lens); });
  });
}

// ---- The compass

void HintFlights::PlayParticleHint2FlyMoveAnim(const Cells& cells, const Node& origin, CellCallBack onLand,
                                               AnimCallBack onEnd) {
  // The flights last equally long and start 0.2 s apart, so the last one started is the last to
  // land, and `onEnd` can hang on it. Five cells take 0.8 + 0.9 = 1.7 s.
  Tween last;
  for (int i = 0; i < std::ssize(cells); ++i) {
    last = FlyLetterCopy(origin.WorldPosition(), *cells[i], kHint2Stagger * i, onLand);
  }
  last.OnComplete(std::move(onEnd));
}

Tween HintFlights::FlyLetterCopy(Vec2 from, UILetterGridBase& cell, Seconds delay, const CellCallBack& onLand) {
  // The bend lies in the cell's column, at half the height, so the letter drifts sideways first
  // and then comes in along the column. From (-300, -500) to (100, 100) it is (100, -200).
  const Vec2 to = cell.WorldPosition(), bend{to.x, (from.y + to.y) / 2};
  const std::vector path{bend, bend, to};

  HintEffect& sparks = DequeueEffect(HINT_2_FLY, from);
  // Sparks and letter share path and time, but the easing keeps the sparks behind: half-way
  // through the time they have covered 29 percent, the letter 50. They arrive together.
  Tween::Sequence(WhileEnabled())
      .AppendInterval(delay)
      .Append(Tween::Path(sparks, path, kHint2FlyTime).SetEase(Ease::InSine))
      .OnComplete([this, &sparks] { Land(sparks); });

  auto& copy = letterCopies_->Add<UILetterGridNormal>("copy");
  copy.InitUI(cell.LetterId());
  copy.HideBg();
  copy.SetScale(kHint2StartScale).SetWorldPosition(from);
  // The completion holds its own copy of `onLand`, since the reference passed in is gone long
  // before the landing.
  return Tween::Sequence(WhileEnabled())
      .AppendInterval(delay)
      .Append(Tween::Path(copy, path, kHint2FlyTime).SetEase(Ease::InOutSine))
      .Join(Tween::Scale(copy, cell.Scale() * kHint2EndScale, kHint2FlyTime))
      .AppendInterval(kHint2HoldTime)
      .OnComplete([=, this, &cell, &copy] {
        PlayParticleSingleBombAnim(cell);
        SoundManager::PlaySound(SOUND_NAME::GameHintShow);
        copy.Destroy();
        onLand(cell);
      });
}

// ---- The rocket

void HintFlights::PlayParticleHint3FlyMoveAnim(const Node& origin, Node& grid, const Cells& cells,
                                               CellCallBack onLand) {
  const UITools::FlyArc arc{
      origin.WorldPosition(), grid.WorldPosition(), kHint3FlyTime, false, kFlyAngle, Ease::InSine};
  HintEffect& rocket = DequeueEffect(HINT_3_FLY, arc.from);
  UITools::FlyEffect(WhileEnabled(), rocket, nullptr, arc, [this, &rocket, &grid](Node&) {
    Land(rocket);
    PlayParticleBigBombAnim(grid);
  });

  // The bombs leave 0.85 s after the rocket does and land at 1.35 s. One timer pair is set per
  // cell, in the order of `cells`.
  const Seconds thrown = kHint3FlyTime + kHint3BombFlyDelayTime;
  for (UILetterGridBase* cell : cells) {
    // Timers of their own, so that a cell lands whatever becomes of its bomb.
    Timer::After(WhileEnabled(), thrown, [this, cell, from = arc.to] { ThrowBomb(from, *cell); });
    Timer::After(WhileEnabled(), thrown + kHint3BombFlyTime, [this, cell, onLand] {
      PlayParticleSingleBombAnim(*cell);
      onLand(*cell);
    });
  }
}

void HintFlights::ThrowBomb(Vec2 from, UILetterGridBase& cell) {
  const Vec2 to = cell.WorldPosition();
  HintEffect& bomb = DequeueEffect(HINT_BIG_BOMB_FLY, from);
  UITools::FlyEffect(WhileEnabled(), bomb, nullptr,
                     {from, to, kHint3BombFlyTime, from.x < to.x, kBombAngle, Ease::InOutSine},
                     [this, &bomb](Node&) { Land(bomb); });
}

// ---- The paper plane

std::array<Vec2, 12> HintFlights::GetBezierPath(Vec2 from, Vec2 to) {
  const Vec2 way = to - from, middle = (from + to) / 2;
  // A quarter of the distance, but at most one world unit, so that a long flight does not make a
  // huge loop.
  const float size = std::min(way.Length() / 4, Screen::kWorldUnit);
  const Vec2 ahead = way.Normalized() * size;
  const Vec2 aside = Vec2{-ahead.y, ahead.x} * (from.x < 0 ? -1.0f : 1.0f);
  // Where that limit does not apply, going from (0, 0) to (400, 0) gives `up` (300, 150), `top`
  // (200, 250) and `down` (100, 150): the plane passes the middle, climbs, comes back over the top
  // and dives. The control points on both sides of each joint lie on one line through it, which
  // keeps the curve free of corners.
  const Vec2 up = middle + aside * 1.5f + ahead, top = middle + aside * 2.5f, down = middle + aside * 1.5f - ahead;
  return {up,   from + way / 4,  middle + ahead,    //
          top,  up + aside / 2,  top + ahead / 2,   //
          down, top - ahead / 2, down + aside / 2,  //
          to,   middle - ahead,  to - way / 4};
}

void HintFlights::PlayParticleHint4FlyMoveAnim(const Node& origin, UILetterGridBase& target, AnimCallBack onLand) {
  const Vec2 from = origin.WorldPosition();
  EnqueueEffectAfter(DequeueEffect(HINT_4_START, from), kBurstLife);
  SoundManager::PlaySound(SOUND_NAME::GameHint4Fly);
  HintEffect& plane = DequeueEffect(HINT_4_FLY, from);
  // The path is worked out once, from where the target stands now, and is copied into the tween,
  // which outlives this call.
  const EvenPath path(from, GetBezierPath(from, target.WorldPosition()));
  // It loses speed over the top of the loop and dives onto the cell.
  Tween::Number(WhileEnabled(), 0, 1, kHint4FlyTime, [&plane, path](float t) { plane.SetWorldPosition(path.At(t)); })
      .SetEase(Ease::Curve({{0, 0}, {0.3f, 0.32f}, {0.65f, 0.58f}, {1, 1}}))
      .OnComplete([=, this, &plane, &target] {
        Land(plane);
        PlayParticleSingleBombAnim(target);
        onLand();
      });
}

void HintFlights::PlayWordModeSweep(const Cells& word, int picked, bool horizontal, const CellCallBack& onReveal) {
  // `turnOver` runs within this call and may refer to its arguments; the callback it hands on runs
  // later and therefore copies `onReveal`.
  const auto turnOver = [&](UILetterGridBase* cell, int distance) {
    cell->PlayWordModeCompletedAction(kHint4WordModeLetterInterval * distance, distance == 0,
                                      [cell, onReveal] { onReveal(*cell); });
  };
  const auto sweep = [&](int step, int length, HINT_EFFECT_TYPE direction) {
    // When the picked cell is at an end of the word, there is nothing to sweep on that side, and a
    // sweep from the cell to itself would have no direction.
    if (length == 0) return;
    PlayHint4WordModeStartEffect(*word[picked], *word[picked + step * length], kHint4WordModeEffectInterval * length,
                                 direction);
    for (int distance = 1; distance <= length; ++distance) turnOver(word[picked + step * distance], distance);
  };
  // `picked` has to be an index into `word`. With five cells and `picked` at 1, one cell is swept
  // backwards and three forwards.
  sweep(-1, picked, horizontal ? HINT_4_WORD_MODE_LEFT : HINT_4_WORD_MODE_UP);
  sweep(1, static_cast<int>(word.size()) - picked - 1, horizontal ? HINT_4_WORD_MODE_RIGHT : HINT_4_WORD_MODE_DOWN);
  turnOver(word[picked], 0);
}

void HintFlights::PlayHint4WordModeStartEffect(const Node& from, const Node& to, Seconds time,
                                               HINT_EFFECT_TYPE direction) {
  const Vec2 start = from.WorldPosition(), end = to.WorldPosition();
  // The sweep runs on past the middle of the last cell and fades during its final 0.14 s. For a
  // single cell it lasts 0.16 s, so the fade starts at 0.02 s.
  const Vec2 goal = end + (end - start).Normalized() * kHint4WordModeEffectOffset;
  HintEffect& effect = DequeueEffect(direction, start, ScaleOn(from));
  Tween::Sequence(WhileEnabled())
      .Append(Tween::MoveWorld(effect, goal, time).SetEase(Ease::OutSine))
      .Insert(std::max(Seconds{}, time - kHint4WordModeEffectFadeOutTime),
              Tween::Fade(effect.Body(), 0, kHint4WordModeEffectFadeOutTime))
      .OnComplete([this, &effect] { Land(effect); });
}
