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

Node& Rays(Node& parent, float size) {
  Node& rays = Icon(parent, "rays", "Kit/sunburst", size);
  rays.AddComponent<IgnoreLayout>();
  // It turns every frame: a still dialog around it keeps what lies below it as a picture.
  rays.AddComponent<engine::Restless>();
  Tween::Rotate(rays, -360, 30s).SetEase(Ease::Linear).SetLoops(-1);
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
