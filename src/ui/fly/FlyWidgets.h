#pragma once

#include "core/Prelude.h"
#include "core/SceneSingleton.h"
#include "engine/anim/Tween.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Particles.h"

/// A flying coin or diamond that can spin about its upright axis, until it is hidden.
class RollDiamond : public Node {
 public:
  explicit RollDiamond(std::string_view picture = "Kit/coin");

  void PlayRollCoin() { SetAnimatorTrigger("roll_coin"); }
  /// "roll_coin" spins fast and "roll_diamond" slowly.
  void SetAnimatorTrigger(std::string_view name);

 protected:
  void OnDisable() override;

 private:
  Node* face_;
};

/// The rolling coin of the object pool.
class UIFlyCoinAniNode : public RollDiamond {
 public:
  static constexpr std::string_view UIName = "RollCoinItem";

  void Unspawn();
};

/// "+25" in gold, with glints.
class CoinsNumAdd : public Node {
 public:
  void SetTextCoinNumber(int number);
  void SetPartActive(bool show);

 protected:
  void Build() override;

 private:
  Label* number_ = nullptr;
  Particles* part_ = nullptr;
};

/// The sparks and the flash where flown coins arrive.
class CoinFlyParticle : public Node {
 public:
  void PlayParticle() { sparks_->Play(); }
  void PlayLight();

 protected:
  void Build() override;

 private:
  Particles* sparks_ = nullptr;
  Node* light_ = nullptr;
  Tween flash_;
};

/// A celebration over its box: paper falling from the top, and glints. Both are off at first.
class EffectColorful : public Node {
 public:
  void ToggleRibbon(bool on) { ribbon_->SetActive(on); }
  void ToggleLights(bool on) { lights_->SetActive(on); }

 protected:
  void Build() override;

 private:
  Node *ribbon_ = nullptr, *lights_ = nullptr;
};

/// On an `Image`: fills it round the clock, between two angles.
class CircleProgress : public Component {
 public:
  explicit CircleProgress(int fromDegrees = 0, int toDegrees = 360) { InitFillRange(fromDegrees, toDegrees); }

  void InitFillRange(int fromDegrees, int toDegrees);
  /// From 0 to 1.
  void SetPercent(float percent);
  float Percent() const { return percent_; }

 private:
  float startAmount_ = 0, ratio_ = 1, percent_ = 0;
};

/// Flies a letter tile or a star between two points of the world, scaling it on the way.
class RewardFlyManager : public ComponentSingleton<RewardFlyManager, Node> {
 public:
  void LetterBoxFly(OwnerRef owner, Vec2 start, Vec2 end, float scale, Seconds time, Action onEnd);
  void RewardHintFly(OwnerRef owner, Vec2 start, Vec2 end, float scale, Seconds time, Action onEnd);

 protected:
  void Build() override;

 private:
  Node* letterBox_ = nullptr;
};
