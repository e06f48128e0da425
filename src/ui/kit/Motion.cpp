#include "ui/kit/Motion.h"

#include "engine/Engine.h"
#include "engine/scene/Restless.h"
#include "ui/kit/Parts.h"

namespace kit {
namespace {

constexpr Seconds kInTime = 0.3s, kOutTime = 0.16s;

Tween Entrance(Node& node, Seconds delay) {
  return Tween::Sequence(&node).SetDelay(delay).Append(Tween::Fade(node, 1, kInTime * 0.6f).From(0));
}

}  // namespace

Tween PopIn(Node& node, Seconds delay) {
  return Entrance(node, delay).Join(Tween::Scale(node, 1, kInTime).From(0.7f).SetEase(Ease::OutBack));
}

Tween FadeIn(Node& node, Seconds delay) { return Entrance(node, delay); }

Tween SlideIn(Node& node, Vec2 from, Seconds delay) {
  return Entrance(node, delay).Join(Tween::Shift(node, {}, kInTime).From(from).SetEase(Ease::OutCubic));
}

Tween FadeOut(Node& node) {
  return Tween::Sequence(&node).Append(Tween::Fade(node, 0, kOutTime).SetEase(Ease::InQuad));
}

Tween PopOut(Node& node) { return FadeOut(node).Join(Tween::Scale(node, 0.8f, kOutTime).SetEase(Ease::InQuad)); }

Tween SlideOut(Node& node, Vec2 to) {
  return FadeOut(node).Join(Tween::Shift(node, to, kOutTime).SetEase(Ease::InQuad));
}

Tween Pulse(Node& node, float amount, int steps) {
  constexpr Seconds kBreath = 0.7s;
  if (steps <= 0) {
    return Tween::Scale(node, 1 + amount, kBreath).From(1).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  }
  return Tween::Number(
             &node, 0, 1, kBreath,
             [&node, amount, steps](float along) { node.SetScale(1 + amount * std::round(along * steps) / steps); })
      .SetEase(Ease::InOutSine)
      .SetLoops(-1, LoopType::Yoyo);
}

Tween Hover(Node& node, float height) {
  return Tween::Shift(node, {0, height}, 1.4s).From(0).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
}

void AddPopClips(Node& panel, Node& content) {
  AddClip(panel, "show", [&content](Tween clip) { clip.Append(PopIn(content)); });
  AddClip(panel, "hide", [&content](Tween clip) { clip.Append(PopOut(content)); });
}

namespace {

/// Where the beams' light changes along them, as a share of the reach of their light: colour and opacity between.
struct Stop {
  float at;
  uint32_t rgb;
  float alpha;
};
// It reddens as it fades: thin yellow over a dark blue veil would look grey.
constexpr Stop kBeamStops[] = {
    {0.03f, 0xfff6c8, 0}, {0.27f, 0xffd45e, 0.38f}, {0.6f, 0xffa26b, 0.18f}, {1, 0xe080ff, 0}};
constexpr int kBeams = 16;
/// Half of a beam's width, in degrees: the beams cover half of the disc.
constexpr float kHalfWidth = 360.0f / kBeams / 4;
/// How far the light reaches, as a share of the disc's radius.
constexpr float kReach = 0.98f;
/// Rings between two stops. The renderer mixes the colours of a triangle's corners premultiplied, a gradient mixes them
/// as they are; in two steps the difference stays within a level or two.
constexpr int kSteps = 2;

/// The turning part of a sunburst: its beams, drawn as gradient triangles with smoothed sides, so that a frame shades
/// their pixels with no picture sampled over them.
class Beams : public Node {
 public:
  void SetTurn(float degrees) { turn_ = degrees; }

 protected:
  void Draw(engine::Painter& painter, const Rect& box) const override {
    if (box.IsEmpty()) return;
    const float radius = std::min(box.Size().x, box.Size().y) / 2;
    const Vec2 center = box.Center();
    const Vec2 scale = painter.GetStyle().toWorld.Scale();
    const float pixel = 1 / std::max(std::max(scale.x, scale.y) * Screen::WorldToWindow().xAxis.x, 1e-4f);
    // The sunburst's colour tints the beams as it does the glow.
    const Color tint = Parent() ? Parent()->GetColor() : kWhite;

    // The rings of the light, at their distance along a beam's side. The colour of a beam is even along each line
    // across it, so a ring lies a little further out on the sides than on the middle; this places the gradient halfway.
    const float across = (1 + std::cos(kHalfWidth * engine::kDegToRad)) / 2;
    struct Ring {
      float along;
      Color color;
    };
    std::vector<Ring> rings;
    for (size_t stop = 0; stop + 1 < std::size(kBeamStops); ++stop) {
      const Stop &from = kBeamStops[stop], &to = kBeamStops[stop + 1];
      const bool last = stop + 2 == std::size(kBeamStops);
      for (int step = 0; step <= (last ? kSteps : kSteps - 1); ++step) {
        const float t = static_cast<float>(step) / kSteps;
        const Color color = Lerp(Color::Hex(from.rgb, from.alpha), Color::Hex(to.rgb, to.alpha), t);
        rings.push_back({Lerp(from.at, to.at, t) * kReach * radius / across, color * tint});
      }
    }

    const float sine = std::sin(kHalfWidth * engine::kDegToRad);
    std::vector<engine::Vertex> triangles;
    triangles.reserve(kBeams * (rings.size() - 1) * 18 + 6);
    const auto add = [&](const engine::Vertex& a, const engine::Vertex& b, const engine::Vertex& c) {
      triangles.insert(triangles.end(), {a, b, c});
    };
    for (int beam = 0; beam < kBeams; ++beam) {
      // The first beam points up; a turn of `turn_` degrees turns them all anticlockwise.
      const float middle = 90 + 360.0f * beam / kBeams + turn_;
      struct Side {
        Vec2 way, out;
      };
      const Side sides[] = {{Vec2::FromAngle(middle + kHalfWidth), Vec2::FromAngle(middle + kHalfWidth + 90)},
                            {Vec2::FromAngle(middle - kHalfWidth), Vec2::FromAngle(middle - kHalfWidth - 90)}};
      // Each side fades over one pixel astride it, as a picture's smoothed edge does.
      const auto inner = [&](const Side& side, const Ring& ring) {
        const float in = std::min(pixel / 2, ring.along * sine);
        return engine::Vertex{center + side.way * ring.along - side.out * in, ring.color};
      };
      const auto outer = [&](const Side& side, const Ring& ring) {
        return engine::Vertex{center + side.way * ring.along + side.out * (pixel / 2), ring.color.WithAlpha(0)};
      };
      for (size_t ring = 0; ring + 1 < rings.size(); ++ring) {
        const Ring &near = rings[ring], &far = rings[ring + 1];
        const auto leftNear = inner(sides[0], near), leftFar = inner(sides[0], far);
        const auto rightNear = inner(sides[1], near), rightFar = inner(sides[1], far);
        add(leftNear, leftFar, rightFar);
        add(leftNear, rightFar, rightNear);
      }
      // The sides run from stop to stop: a pixel wide, they need not follow the light between as closely, and each of
      // their triangles costs the painter and the renderer as much as a wide one.
      for (size_t ring = 0; ring + kSteps < rings.size(); ring += kSteps) {
        const Ring &near = rings[ring], &far = rings[ring + kSteps];
        for (const Side& side : sides) {
          const auto in = inner(side, near), inFar = inner(side, far);
          const auto out = outer(side, near), outFar = outer(side, far);
          add(in, out, outFar);
          add(in, outFar, inFar);
        }
      }
    }
    // An unseen cross of two slivers through the middle, from side to side of the square and from top to bottom, which
    // moves along them with the turn: each frame changes the same box of pixels at every angle, the square's, as the
    // beams' tips come and go near its edges, even where the window cuts the square off.
    const float along = 0.25f + std::fmod(std::abs(turn_), 360.0f / kBeams) / (360.0f / kBeams) / 2;
    for (const Vec2 way : {Vec2{radius, 0}, Vec2{0, radius}}) {
      const Vec2 from = center - way, to = center + way, aside = Vec2{-way.y, way.x}.Normalized() * (pixel / 4);
      add({from, kClear}, {to, kClear}, {Lerp(from, to, along) + aside, kClear});
    }
    painter.Triangles(triangles);
  }

 private:
  float turn_ = 0;
};

}  // namespace

Node& Rays(Node& parent, float size) {
  // The glow is the same at every angle, so it stands still: a still of its own, it is drawn into the picture of what
  // lies below it, and a frame draws the beams alone.
  auto& rays = parent.Add<Image>("rays", "Kit/sunglow");
  rays.Sized(size, size).SetStill(true);
  rays.AddComponent<IgnoreLayout>();
  auto& beams = rays.Add<Beams>("beams");
  beams.Stretch();
  // They turn every frame: a still dialog around them keeps what lies below them and what lies over them as pictures.
  beams.AddComponent<engine::Restless>();
  Tween::Number(&beams, 0, -360, 30s, [&beams](float turn) { beams.SetTurn(turn); }).SetEase(Ease::Linear).SetLoops(-1);
  return rays;
}

void Sparkle(Node& parent, Vec2 world, int count, float reach) {
  auto& sparks = parent.Add<Particles>("sparkle", ParticleStyle{.picture = "Kit/sparkle",
                                                                .colors = {kWhite, Gold.top},
                                                                .life = {0.35f, 0.7f},
                                                                .speed = {reach * 0.6f, reach * 2},
                                                                .size = {24, 52},
                                                                .spin = {-180, 180},
                                                                .speedKept = 0.03f,
                                                                .endScale = 0.3f});
  sparks.AddComponent<IgnoreLayout>();
  sparks.AddComponent<engine::Restless>();
  sparks.SetWorldPosition(world);
  sparks.Burst(count);
  sparks.DestroyWhenDone();
}

Particles& Twinkle(Node& parent, Vec2 size) {
  auto& glints = parent.Add<Particles>("twinkle", ParticleStyle{.picture = "Kit/sparkle",
                                                                .colors = {kWhite, Gold.top},
                                                                .rate = 6,
                                                                .life = {0.7f, 1.2f},
                                                                .speed = {4, 20},
                                                                .size = {22, 46},
                                                                .endScale = 0.2f});
  glints.SetSize(size).AddComponent<IgnoreLayout>();
  glints.AddComponent<engine::Restless>();
  return glints;
}

void Confetti(Node& parent) {
  auto& paper = parent.Add<Particles>("confetti", ParticleStyle{.colors = {Gold.top, Coral.top, Blue.top, Green.top},
                                                                .life = {1.8f, 3.2f},
                                                                .speed = {200, 1100},
                                                                .size = {16, 26},
                                                                .direction = {20, 160},
                                                                .spin = {-420, 420},
                                                                .gravity = {0, -700},
                                                                .speedKept = 0.1f});
  paper.AddComponent<IgnoreLayout>();
  paper.AddComponent<engine::Restless>();
  paper.Sized(Screen::CanvasSize().x * 0.7f, 200).SetWorldPosition({0, 300});
  paper.Burst(90);
  paper.DestroyWhenDone();
}

}  // namespace kit
