#pragma once

#include "core/Prelude.h"
#include "engine/anim/Tween.h"
#include "engine/widgets/Particles.h"

enum class HINT_EFFECT_TYPE {
  HINT_1_FLY,
  HINT_2_FLY,
  HINT_SINGLE_BOMB,
  HINT_3_FLY,
  HINT_BIG_BOMB,
  HINT_4_FLY,
  HINT_BIG_BOMB_FLY,
  HINT_4_WORD_MODE_UP,
  HINT_4_WORD_MODE_DOWN,
  HINT_4_WORD_MODE_LEFT,
  HINT_4_WORD_MODE_RIGHT,
  /// The puff at the paper plane's take-off.
  HINT_4_START,
};

/// The look of one of the hints' effects: a burst, or a body that sheds sparks as somebody moves it. It plays from its
/// start whenever it is made active.
class HintEffect : public Node {
 public:
  explicit HintEffect(HINT_EFFECT_TYPE type) : type_(type) {}

  HINT_EFFECT_TYPE Type() const { return type_; }
  /// What is seen to fly.
  Node& Body() const { return *body_; }
  /// Hides the body and lets the sparks die away.
  void Fizzle();

 private:
  void Build() override;
  void OnEnable() override;
  void LateUpdate() override;

  void BuildMagnifier();
  void BuildRocket();
  void BuildPaperPlane();
  void BuildComet(Color color, float size);
  void BuildSweep(float degrees);
  void BuildSingleBomb();
  void BuildBigBomb();

  void AddTrail(Color color, float width, float lifeSeconds);
  void AddSparks(ParticleStyle style, float spread = 0);
  /// A picture that swells from nothing to `size` while it fades.
  void AddFlash(std::string_view picture, Color color, float size, Seconds delay, Seconds duration);
  /// A body whose picture points up and to the right, and which turns to face the way it goes.
  Node& AddCraft(std::string_view picture, float size, float pictureDegrees);

  struct Emitter {
    Particles* particles;
    float rate;
  };

  HINT_EFFECT_TYPE type_;
  Node* body_ = nullptr;
  std::vector<Emitter> emitters_;
  /// Each adds its part to the timeline of a play.
  std::vector<std::function<void(Tween)>> motions_;
  bool facesAhead_ = false;
  Vec2 lastPosition_;
};
