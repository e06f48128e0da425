/*
 * Carries a copy of a gift box along a curved path to the middle of the screen, and later down to
 * the point where it is opened. Load has to come first, because Fly, AfterRest and MoveDown use
 * the box without checking that there is one. The flight's tweens and its rest timer hang on one
 * owner, which Reset and MoveDown renew to drop what is still pending. The hop sound has its own
 * timer and is stopped separately.
 */
#include "economy/rewards/BoxFlight.h"

#include "economy/rewards/GiftBox.h"
#include "resources/sound/SoundManager.h"
#include "resources/sound/SoundNames.h"
#include "ui/kit/Kit.h"

namespace {

/// A breath in this many steps of its scale, each drawn as a picture once it has been seen.
constexpr int kBreathSteps = 10;

/// Where its parts stand, from their anchors.
constexpr struct { Vec2 prompt{0, -300}; } kPlaces;

/// Moves along segments in the form of `GetPosArr1`, at an even speed before easing.
Tween AlongSegments(Node& node, Vec2 start, const std::vector<Vec2>& segments, Seconds time) {
  constexpr int kResolution = 10;
  std::vector<Vec2> points{start};
  std::vector<float> lengths{0};
  // Segments come in threes: end, first control, second control. Each curve starts at the last
  // sampled point, so the legs join without a gap.
  for (size_t i = 0; i + 2 < segments.size(); i += 3) {
    const std::vector<Vec2> curve{points.back(), segments[i + 1], segments[i + 2], segments[i]};
    for (int step = 1; step <= kResolution; ++step) {
      const Vec2 point = BezierPoint(curve, static_cast<float>(step) / kResolution);
      // Running length of the sampled path. Two segments give 21 points, and the last entry is the
      // length of the whole way.
      lengths.push_back(lengths.back() + Distance(points.back(), point));
      points.push_back(point);
    }
  }
  return Tween::Number(&node, 0, lengths.back(), time, [&node, points, lengths](float travelled) {
    // Leaving the first and last entries out of the search keeps `next` between 1 and the last
    // index, even if easing overshoots. With lengths 0, 3, 7 and 5 travelled, `next` is 2 and the
    // box is (5 - 3) / 4 = half way along that span.
    const auto next = std::lower_bound(lengths.begin() + 1, lengths.end() - 1, travelled) - lengths.begin();
    const float span = lengths[next] - lengths[next - 1];
    node.SetWorldPosition(Lerp(points[next - 1], points[next], span > 0 ? (travelled - lengths[next - 1]) / span : 1));
  });
}

}  // namespace

FlyBoxOpenTweenInfo FlyBoxOpenTweenInfo::Mirrored() const {
  FlyBoxOpenTweenInfo mirrored = *this;
  for (auto& [point, barA, barB] : mirrored.pathArr) {
    // The offsets flip with their waypoint, or the curves would bulge to the wrong side: {90, 250}
    // with bar {40, 160} becomes {-90, 250} with {-40, 160}.
    for (Vec2* part : {&point, &barA, &barB}) part->x = -part->x;
  }
  return mirrored;
}

std::vector<Vec2> FlyBoxOpenTweenInfo::GetPosArr1(Vec2 boxPosition) const {
  const PathPoint &first = pathArr[0], &second = pathArr[1];
  // BarA counts from where a segment starts, BarB from where it ends. For a box at {200, -400} the
  // first segment ends at {90, 250} with controls {240, -240} and {160, 200}.
  return {first.Point,  boxPosition + first.BarA,  first.Point + first.BarB,
          second.Point, first.Point + second.BarA, second.Point + second.BarB};
}

std::vector<Vec2> FlyBoxOpenTweenInfo::GetPosArr2() const {
  const PathPoint& last = pathArr[2];
  return {last.Point, pathArr[1].Point + last.BarA, last.Point + last.BarB};
}

void BoxFlight::Build() {
  Stretch();
  // The last waypoint has x 0, so a mirrored flight ends there too and the halo need not move in
  // Load.
  halo_ = &Add("halo").SetPosition(tweenInfo_.pathArr.back().Point);
  kit::Rays(*halo_, 1000, {720, kit::Gold.top.WithAlpha(0.6f)});
  kit::Twinkle(*halo_, {520, 520});
  boxContainer_ = &Add("boxCon");
  prompt_ = &Add("prompt").SetPosition(kPlaces.prompt);
  // Breathing in steps, each drawn as a picture of the text once it has been seen.
  kit::Pulse(kit::Text(*prompt_, "text", kit::Key("gift_tap_to_open"), kit::Light(46), 620).SetMoving(true), 0.05f,
             kBreathSteps);
  openBtn_ = &Add<Button>("open");
  openBtn_->Stretch();

  AddClip(*this, "beforeReadyClaim", [this](Tween clip) {
    if (GiftBox* box = Box()) clip.Append(Tween::Shift(*box, {0, -14}, 0.06s)).SetLoops(2, LoopType::Yoyo);
  });
  AddClip(*this, "toClaim", [this](Tween clip) {
    kit::Sparkle(*this, halo_->WorldPosition() - Vec2{0, 130}, 16, 340);
    clip.Append(kit::PopIn(*halo_)).Join(kit::SlideIn(*prompt_, {0, -30}, 0.05s));
  });
  AddClip(*this, "readyClaim", [this](Tween clip) { clip.Append(kit::PopOut(*halo_)).Join(kit::FadeOut(*prompt_)); });
  Reset();
}

void BoxFlight::Reset() {
  // Goes before the box is destroyed, because the flight's callbacks hold the box by reference.
  flight_.Renew();
  StopJumpSound();
  GetOrAdd<Animator>().StopAll();
  boxContainer_->DestroyChildren();
  halo_->SetAlpha(0);
  prompt_->SetAlpha(0);
  openBtn_->SetActive(false);
}

void BoxFlight::Load(const GiftBox& box) {
  Reset();
  // The side is read from the copy once it is in place. A negative x takes the mirrored path; zero
  // or more takes the default one, whose first waypoint is on the right.
  const bool fromLeft = box.CopyTo(*boxContainer_).WorldPosition().x < 0;
  tweenInfo_ = fromLeft ? FlyBoxOpenTweenInfo().Mirrored() : FlyBoxOpenTweenInfo();
}

GiftBox* BoxFlight::Box() const { return boxContainer_->Find<GiftBox>("box"); }

void BoxFlight::Fly(Action onLanded) {
  GiftBox& box = *Box();
  const FlyBoxOpenTweenInfo& info = tweenInfo_;
  const Vec2 start = box.WorldPosition();
  // Ends the hops the box may be playing, so that they do not mix with the flight.
  box.Play(GiftBox::kStill);
  SoundManager::PlaySound(SOUND_NAME::WeekendBoxFly);
  // Growth and the first leg share 0.55 s, then the landing clip starts together with the 0.2 s
  // second leg, so `onLanded` comes after 0.75 s.
  Tween::Sequence(&flight_)
      .Append(Tween::Scale(box, info.StartTargetScale, info.Time1).SetEase(info.ScaleCurve))
      .Join(AlongSegments(box, start, info.GetPosArr1(start), info.Time1).SetEase(info.MoveCurve))
      .AppendCallback([&box] { box.Play(GiftBox::kLand); })
      .Append(AlongSegments(box, info.pathArr[1].Point, info.GetPosArr2(), info.Time2).SetEase(info.OpenMoveCurve))
      .OnComplete(std::move(onLanded));
}

void BoxFlight::AfterRest(Action onReady) {
  Timer::After(&flight_, tweenInfo_.DelayTime, [this, onReady = std::move(onReady)] {
    Box()->Play(GiftBox::kReady);
    onReady();
  });
}

void BoxFlight::PlayJumpSoundLoop() {
  StopJumpSound();
  const auto play = [this] { jumpSound_ = SoundManager::PlaySound(SOUND_NAME::WeekendBoxPreOpen); };
  // Gives the first hop its sound at once; the timer covers the later ones.
  play();
  jumpSoundLoop_ = Timer::Register(this, GiftBox::kHopInterval, {.onComplete = play, .looped = true, .realTime = true});
}

void BoxFlight::StopJumpSound() {
  jumpSoundLoop_.Cancel();
  jumpSound_.Stop();
}

void BoxFlight::MoveDown(Action onDown) {
  flight_.Renew();  // A quick tap may come before the rest is over.
  GiftBox& box = *Box();
  PlayClip(*this, "readyClaim");
  box.Play(GiftBox::kStill);
  // The shrinking takes 0.2 s and the move 0.28 s, so `onDown` waits for the move.
  Tween::Sequence(&flight_)
      .Append(Tween::MoveWorld(box, tweenInfo_.ToClaimTarget, tweenInfo_.ToClaimTime).SetEase(tweenInfo_.ToClaimCurve))
      .Join(Tween::Scale(box, tweenInfo_.DownTargetScale, tweenInfo_.Time2))
      .OnComplete(std::move(onDown));
}
