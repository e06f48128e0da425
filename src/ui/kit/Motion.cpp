#include "ui/kit/Motion.h"

#include <array>
#include <cmath>
#include <map>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/scene/Restless.h"
#include "platform/MainThread.h"
#include "platform/MessageLoop.h"
#include "ui/kit/Parts.h"

namespace kit {
namespace {

constexpr Seconds kInTime = 0.3s, kOutTime = 0.16s;

Tween Entrance(Node& node, Seconds delay) {
  return Tween::Sequence(&node).SetDelay(delay).Append(Tween::Fade(node, 1, kInTime * 0.6f).From(0));
}

/// A node that breathes or floats for ever changes by itself: no picture is made of it between two of its steps.
Node& ChangingOnItsOwn(Node& node) {
  node.GetOrAdd<engine::Restless>();
  return node;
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
  ChangingOnItsOwn(node);
  if (steps <= 0) {
    return Tween::Scale(node, 1 + amount, kBreath).From(1).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  }
  return Tween::Number(
             &node, 0, 1, kBreath,
             [&node, amount, steps](float along) { node.SetScale(1 + amount * std::round(along * steps) / steps); })
      .SetEase(Ease::InOutSine)
      .SetLoops(-1, LoopType::Yoyo);
}

Tween Hover(Node& node, float height, int steps) {
  constexpr Seconds kDrift = 1.4s;
  ChangingOnItsOwn(node);
  if (steps <= 0) {
    return Tween::Shift(node, {0, height}, kDrift).From(0).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  }
  return Tween::Number(&node, 0, 1, kDrift,
                       [&node, height, steps](float along) {
                         node.SetOffset({0, height * std::round(along * steps) / steps});
                       })
      .SetEase(Ease::InOutSine)
      .SetLoops(-1, LoopType::Yoyo);
}

void AddPopClips(Node& panel, Node& content) {
  AddClip(panel, "show", [&content](Tween clip) { clip.Append(PopIn(content)); });
  AddClip(panel, "hide", [&content](Tween clip) { clip.Append(PopOut(content)); });
}

namespace {

/// A sunburst, drawn as the disc that its picture shows, whose outline stands still while the picture turns within it:
/// a frame changes the same pixels at every angle, and the square's empty corners cost nothing.
class Sunburst : public Image {
 public:
  explicit Sunburst(std::string_view address) : Image(address) {}

  void SetTurn(float degrees) {
    if (std::exchange(turn_, degrees) != degrees) Changed();
  }

 protected:
  void Draw(engine::Painter& painter, const Rect& box) const override {
    const Sprite& sprite = GetSprite();
    if (!sprite || !IsVisible() || box.IsEmpty()) return;
    // Enough sides that the outline lies outside the picture's disc, whose light has faded out before its edge.
    constexpr int kSides = 32;
    const float side = std::min(box.Size().x, box.Size().y);
    const Vec2 center = box.Center();
    std::vector<engine::Vertex> rim;
    for (int i = 0; i < kSides; ++i) {
      const Vec2 way = Vec2::FromAngle(360.0f * i / kSides);
      // The picture's point that a node turned by `turn_` would show here; the picture runs down from its top.
      const Vec2 seen = Vec2::FromAngle(360.0f * i / kSides - turn_);
      rim.push_back({center + way * (side / 2), kWhite, {0.5f + seen.x / 2, 0.5f - seen.y / 2}});
    }
    // One triangle across the middle and each arc beside it halved again and again, so that no edge runs from the
    // middle out to every point of the rim, as a fan's would.
    std::vector<engine::Vertex> triangles;
    const int first = kSides / 3, second = kSides * 2 / 3;
    triangles.insert(triangles.end(), {rim[0], rim[first], rim[second]});
    std::vector<std::pair<int, int>> arcs{{0, first}, {first, second}, {second, kSides}};
    while (!arcs.empty()) {
      const auto [from, to] = arcs.back();
      arcs.pop_back();
      if (to - from < 2) continue;
      const int middle = (from + to) / 2;
      triangles.insert(triangles.end(), {rim[from], rim[middle], rim[to % kSides]});
      arcs.push_back({from, middle});
      arcs.push_back({middle, to});
    }
    painter.Triangles(triangles, sprite.get(), {side, side});
  }

 private:
  float turn_ = 0;
};

constexpr std::string_view kSunburst = "Kit/sunburst", kGlow = "Kit/glow";

/// The sunburst's picture with the glow laid over it, as the glow drawn over it shows at full alpha.
Pixels Composed(Pixels out, const Pixels& in, float size, const Glow& glow) {
  if (out.rgba.empty() || in.rgba.empty()) return {};
  // The glow's alpha where a texel of the sunburst lies, between its four nearest texels; its picture is white.
  const auto alphaAt = [&in](float x, float y) {
    const int left = static_cast<int>(std::floor(x)), top = static_cast<int>(std::floor(y));
    const float across = x - left, down = y - top;
    const auto at = [&in](int column, int row) {
      if (column < 0 || row < 0 || column >= in.width || row >= in.height) return 0.0f;
      return in.rgba[4 * (static_cast<size_t>(row) * in.width + column) + 3] / 255.0f;
    };
    return Lerp(Lerp(at(left, top), at(left + 1, top), across), Lerp(at(left, top + 1), at(left + 1, top + 1), across),
                down);
  };
  // From a texel of the sunburst to one of the glow: both pictures fill their nodes, which share their middle.
  const float ratio = size / glow.size;
  for (int row = 0; row < out.height; ++row) {
    for (int column = 0; column < out.width; ++column) {
      const float x = ((column + 0.5f) / out.width - 0.5f) * ratio, y = ((row + 0.5f) / out.height - 0.5f) * ratio;
      const float alpha = alphaAt((x + 0.5f) * in.width - 0.5f, (y + 0.5f) * in.height - 0.5f) * glow.color.a;
      if (alpha <= 0) continue;
      // Premultiplied, as the painter blends: the glow, then what it lets through of the rays.
      uint8_t* texel = out.rgba.data() + 4 * (static_cast<size_t>(row) * out.width + column);
      const float glowColor[] = {glow.color.r * alpha, glow.color.g * alpha, glow.color.b * alpha, alpha};
      for (int channel = 0; channel < 4; ++channel) {
        const float mixed = glowColor[channel] + texel[channel] / 255.0f * (1 - alpha);
        texel[channel] = static_cast<uint8_t>(Clamp01(mixed) * 255 + 0.5f);
      }
    }
  }
  return out;
}

/// The sunburst's pictures with a glow laid over them, made once for each glow while some sunburst shows it. Decoding
/// the two pictures and laying one over the other takes some 10 ms, a frame's worth: a worker does it, and until it is
/// done each sunburst that waits for it draws the glow over itself as a picture of its own, which looks the same.
struct GlowedRays {
  using Key = std::array<float, 5>;
  struct Made {
    std::weak_ptr<Picture> picture;
    bool composing = false;
    /// The sunbursts that wait for it, with the glow that each draws over itself meanwhile.
    std::vector<std::pair<Weak<Image>, Weak<Node>>> waiting;
  };
  std::map<Key, Made> made;

  static GlowedRays& Instance() {
    static auto& glowed = *new GlowedRays;
    return glowed;
  }
  static platform::MessageLoop& Worker() {
    static auto& loop = *new platform::MessageLoop("sunburst glow");
    return loop;
  }

  void Give(Image& rays, float size, const Glow& glow) {
    const Key key{glow.size / size, glow.color.r, glow.color.g, glow.color.b, glow.color.a};
    Made& entry = made[key];
    if (Sprite shown = entry.picture.lock()) {
      rays.SetSprite(std::move(shown));
      return;
    }
    const Sprite light = Assets::LoadPicture(kGlow);
    if (!rays.GetSprite() || !light) return;
    Node& apart = Icon(rays, "glow", kGlow, glow.size).SetColor(glow.color);
    entry.waiting.emplace_back(&rays, &apart);
    if (std::exchange(entry.composing, true)) return;
    Worker().Post([key, size, glow, sunburst = rays.GetSprite(), light] {
      auto pixels = std::make_shared<Pixels>(Composed(sunburst->ReadPixels(), light->ReadPixels(), size, glow));
      MainThread::Post(nullptr, [key, pixels] { Instance().Done(key, std::move(*pixels)); });
    });
  }

  void Done(const Key& key, Pixels pixels) {
    Made& entry = made[key];
    entry.composing = false;
    if (pixels.rgba.empty()) return;  // Those that wait go on drawing the glow apart.
    Sprite composed = Picture::FromPixels(std::move(pixels));
    entry.picture = composed;
    for (auto& [rays, apart] : std::exchange(entry.waiting, {})) {
      if (!rays) continue;
      rays->SetSprite(composed);
      if (apart) apart->Destroy();
    }
  }
};

Sunburst& TurningRays(Node& parent, float size) {
  auto& rays = parent.Add<Sunburst>("rays", kSunburst);
  rays.Sized(size, size);
  rays.AddComponent<IgnoreLayout>();
  // It turns by itself: a still dialog around it keeps what lies below it and what lies over it as pictures.
  rays.AddComponent<engine::Restless>();
  // Fifteen steps a second, each of four frames: in so slow a turn the beams move a pixel or two a step where they are
  // bright and a few where they fade out, too little to see as steps, and the frames between two steps are the same
  // and need not be drawn again. A whole number of them make a turn.
  constexpr float kStep = 0.8f;
  Tween::Number(&rays, 0, -360, 30s, [&rays](float turn) { rays.SetTurn(std::round(turn / kStep) * kStep); })
      .SetEase(Ease::Linear)
      .SetLoops(-1);
  return rays;
}

}  // namespace

Node& Rays(Node& parent, float size) { return TurningRays(parent, size); }

Node& Rays(Node& parent, float size, Glow glow) {
  Sunburst& rays = TurningRays(parent, size);
  GlowedRays::Instance().Give(rays, size, glow);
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

Particles& Confetti(Node& parent) {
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
  return paper;
}

}  // namespace kit
