#pragma once

#include "core/Prelude.h"
#include "engine/anim/Tween.h"
#include "engine/scene/Node.h"
#include "level/grid/GridItemLayer.h"
#include "ui/UITools.h"

class ButterFlyInfo;
namespace engine {
class Image;
class Particles;
}  // namespace engine

/// A butterfly on its cell: it idles, answers taps, warns before it leaves, and flies into the gift box or away. Also
/// the live butterfly of the info pop-up.
class UIButterFlyGrid : public Node, public IGridItemView {
 public:
  static constexpr float kFlyScale = 0.6f;
  static constexpr Seconds kFlyTime = 0.9s, kFlyAwayTime = 1.2s;
  static constexpr Vec2 kFlyAwayTargetOffset{-400, 800};

  void LoadButterFly(const ButterFlyInfo& butterFly);
  /// The level's last word: it fades after the delay.
  void OnLastWordTriggerFly(Seconds delay);
  void FlyTo(Vec2 world, Seconds delay, Action callback);
  void FlyAway(Seconds delay, Action callback);
  /// Back to its pool, or gone; closes a guide that points at it.
  void ReleaseSelf();
  /// The first-butterfly guide, once ever.
  void TryGuideSelf();
  void SetInteractEnable(bool enable);
  /// 3, 2 and 1 words before it flies away each have their own shiver.
  void RemainingTimeAnimation(int wordsLeft);
  bool Flying() const { return flying_; }
  int LetterId() const { return letterId_; }

  void Init(int letterId) override;
  void OnRemove() override;

 private:
  void Build() override;
  void OnEnable() override;
  void OnDisable() override;
  void Interact();
  void LoopIdle();
  void StartFlyTo(Vec2 world, Action callback);
  void StartFlyAway(Action callback);
  void ShowTrail(bool show);

  Node* mButterFlyCon = nullptr;
  Node* mButterFlyParticleCon = nullptr;
  engine::Image* butterFly_ = nullptr;
  engine::Particles* trail_ = nullptr;
  Node* interactBtn_ = nullptr;
  int butterFlyId_ = 0;
  int letterId_ = -1;
  bool inited_ = false, interacting_ = false, flying_ = false, released_ = false;
  Tween flight_;
};

/// On the paper plane's pick button over a butterfly's cell: lifts the butterfly above the overlay while the button
/// shows, and puts it back after.
class ButterFlyTopCheck : public Component {
 private:
  void OnEnable() override;
  void OnDisable() override;

  Weak<UIButterFlyGrid> butterFlyGrid_;
  std::optional<TransformParentExchanger> exchanger_;
};
