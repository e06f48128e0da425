#pragma once

#include "engine/anim/Tween.h"
#include "ui/effects/AHomeEffect.h"

class HomeEffectManager;

/// Base of the effects in which a token rises in the middle of the main page and flies to the button that counts it.
class FlyHomeEffect : public AHomeEffect {
 public:
  using AHomeEffect::AHomeEffect;

 protected:
  /// Gives the token its look; it is about to appear.
  virtual void BuildToken(Node& token) = 0;
  /// Where it flies; without a target the effect finishes at once.
  virtual Node* Target() = 0;
  /// Appends what happens at the target.
  virtual void AddArrival(Tween flight, Node& token, Node& target) {}
  /// Lets the button catch up; runs at every finish.
  virtual void ShowCurrentValue() = 0;

 private:
  void OnPlay() final;
  void OnFinish(bool forceFinish) final;
  void Launch();

  Timer createPathTimer_;
  Tween pathTween_;
  Weak<Node> cloneObj_;
};

/// Adds the crown's flight and those of the activities' scores.
void AddFlyHomeEffects(HomeEffectManager& manager);
