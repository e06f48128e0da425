#pragma once

#include <deque>

#include "engine/draw/Painter.h"
#include "engine/scene/Node.h"
#include "platform/Random.h"

namespace engine {

struct ParticleStyle {
  /// Each particle draws its own value from such a range.
  struct Range {
    float min = 0, max = 0;
  };

  /// An address; empty for small rectangles of paper.
  std::string picture;
  std::vector<Color> colors{kWhite};
  /// Particles a second while the node is active.
  float rate = 0;
  Range life{0.5f, 0.9f}, speed{100, 300}, size{20, 36};
  /// Degrees, and degrees a second.
  Range direction{0, 360}, spin;
  Vec2 gravity;
  /// The share of its speed that a particle keeps after one second.
  float speedKept = 1;
  /// The size at the end of its life, as a share of the size at the start.
  float endScale = 1;
  /// How many `Play` throws out.
  int burst = 16;
};

/// Sparks or confetti, born anywhere in the node's box. They live in the world, so a moving emitter leaves them behind.
class Particles : public Node {
 public:
  explicit Particles(ParticleStyle style);

  const ParticleStyle& Style() const { return style_; }
  /// For changing the style.
  ParticleStyle& Style() {
    Changed();
    return style_;
  }
  void Burst(int count);
  void Play() { Burst(style_.burst); }
  /// Stops emitting, and destroys the node when its last particle has gone.
  void DestroyWhenDone();
  /// A held emitter and its particles stand where they are, and go on from there when let go.
  void SetHeld(bool held) { held_ = held; }

 protected:
  void Update() override;
  void OnDisable() override;
  void Draw(Painter& painter, const Rect& box) const override;

 private:
  struct Particle {
    Vec2 position, velocity;
    Color color;
    float age = 0, life = 0, size = 0, angle = 0, spin = 0;
  };

  ParticleStyle style_;
  Sprite sprite_;
  /// Its own stream, so that effects do not change what the game draws by chance.
  RandomSource random_;
  std::vector<Particle> particles_;
  float owed_ = 0;
  bool destroyWhenDone_ = false, held_ = false;
};

/// A fading ribbon in the node's colour along the way it has just come.
class Trail : public Node {
 public:
  Trail(float width, float lifeSeconds) : width_(width), life_(lifeSeconds) {}

  void Clear() {
    if (!points_.empty()) Changed();
    points_.clear();
  }

 protected:
  void UpdateLayout() override;
  void OnDisable() override { Clear(); }
  void Draw(Painter& painter, const Rect& box) const override;

 private:
  struct Point {
    Vec2 world;
    double time;
  };

  float width_, life_;
  std::deque<Point> points_;
};

}  // namespace engine
