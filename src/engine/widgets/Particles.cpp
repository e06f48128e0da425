#include "engine/widgets/Particles.h"

#include "engine/Assets.h"
#include "engine/Engine.h"

namespace engine {
namespace {

uint64_t NextSeed() {
  static uint64_t seed = 0;
  return ++seed;
}

}  // namespace

Particles::Particles(ParticleStyle style) : style_(std::move(style)), random_(NextSeed()) {
  if (style_.picture.empty()) return;
  sprite_ = Assets::LoadPicture(style_.picture);
  if (!sprite_) Log::Error("there is no picture \"{}\"", style_.picture);
}

void Particles::Burst(int count) {
  if (count > 0) Changed();
  const auto draw = [&](ParticleStyle::Range range) { return random_.Range(range.min, range.max); };
  const Transform toWorld = LocalToWorld();
  for (int i = 0; i < count; ++i) {
    particles_.push_back({.position = toWorld.Point(LocalRect().At({draw({0, 1}), draw({0, 1})})),
                          .velocity = Vec2::FromAngle(draw(style_.direction)) * draw(style_.speed),
                          .color = style_.colors.at(random_.Range(0, static_cast<int>(style_.colors.size()))),
                          .life = draw(style_.life),
                          .size = draw(style_.size),
                          .angle = style_.spin.min == style_.spin.max ? 0 : draw({0, 360}),
                          .spin = draw(style_.spin)});
  }
}

void Particles::DestroyWhenDone() {
  style_.rate = 0;
  destroyWhenDone_ = true;
}

void Particles::Update() {
  if (held_) return;
  // Each step moves what it draws.
  if (!particles_.empty()) Changed();
  const float delta = Time::Delta(), kept = std::pow(style_.speedKept, delta);
  for (Particle& particle : particles_) {
    particle.velocity = particle.velocity * kept + style_.gravity * delta;
    particle.position += particle.velocity * delta;
    particle.angle += particle.spin * delta;
    particle.age += delta;
  }
  std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.life; });
  owed_ += style_.rate * delta;
  if (owed_ >= 1) Burst(static_cast<int>(owed_));
  owed_ -= std::floor(owed_);
  if (destroyWhenDone_ && particles_.empty()) Destroy();
}

void Particles::OnDisable() {
  if (!particles_.empty()) Changed();
  particles_.clear();
}

void Particles::Draw(Painter& painter, const Rect&) const {
  Painter::Style style = painter.GetStyle();
  // Half a pixel, in units.
  const float edge = Screen::CanvasSize().x / std::max(Screen::WindowSize().x, 1.0f) / 2;
  for (const Particle& particle : particles_) {
    const float t = particle.age / particle.life, size = particle.size * Lerp(1.0f, style_.endScale, t);
    const Color color = particle.color.WithAlpha(particle.color.a * Clamp01(std::min(t * 12, (1 - t) * 3)));
    // Paper seems to tumble when its height swings.
    const float tumble = sprite_ ? 1 : 0.2f + 0.4f * std::abs(std::cos(particle.angle * kDegToRad));
    style.toWorld = Transform::Of(particle.position, particle.angle, {1, 1});
    painter.SetStyle(style);
    const Rect box = Rect::Around({}, {size, size * tumble});
    if (sprite_) {
      painter.Image(*sprite_, box, Painter::kWholePicture, color);
      continue;
    }
    // Four corners whose soft edge of a pixel runs from half a pixel within to half a pixel without, as a box's does:
    // a dozen triangles, where a box with corners rounded by a unit, which show as none at its size, takes two dozen.
    const Vec2 half{std::max(box.Size().x / 2 - edge, edge / 4), std::max(box.Size().y / 2 - edge, edge / 4)};
    const Vec2 corners[] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    painter.Polygon(corners, color);
  }
}

void Trail::UpdateLayout() {
  const bool drew = !points_.empty();
  while (!points_.empty() && Time::Now() - points_.front().time > life_) points_.pop_front();
  const Vec2 here = WorldPosition();
  if (points_.empty() || Distance(points_.back().world, here) > 2) points_.push_back({here, Time::Now()});
  // The ribbon fades with time.
  if (drew || !points_.empty()) Changed();
}

void Trail::Draw(Painter& painter, const Rect&) const {
  Painter::Style style = painter.GetStyle();
  style.toWorld = {};
  painter.SetStyle(style);
  // A point's two edges are clear and its middle is lit, which gives the ribbon soft sides.
  const auto rib = [&](size_t i, float side) {
    const Vec2 way = (points_[std::min(i + 1, points_.size() - 1)].world - points_[i ? i - 1 : 0].world).Normalized();
    const float strength = Clamp01(1 - static_cast<float>(Time::Now() - points_[i].time) / life_);
    return Vertex{points_[i].world + Vec2{-way.y, way.x} * (side * width_ * strength / 2),
                  kWhite.WithAlpha(side == 0 ? strength : 0)};
  };
  std::vector<Vertex> ribbon;
  for (size_t i = 1; i < points_.size(); ++i) {
    for (float side : {-1.0f, 1.0f}) {
      ribbon.insert(ribbon.end(),
                    {rib(i - 1, 0), rib(i - 1, side), rib(i, side), rib(i - 1, 0), rib(i, side), rib(i, 0)});
    }
  }
  painter.Triangles(ribbon);
}

}  // namespace engine
