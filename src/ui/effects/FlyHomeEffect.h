#pragma once

#include <string_view>

#include "engine/anim/Tween.h"
#include "ui/effects/AHomeEffect.h"

/// Base of the effects in which a token rises in the middle of the main page and flies to the button that counts it.
class FlyHomeEffect : public AHomeEffect {
 public:
  using AHomeEffect::AHomeEffect;

  static constexpr float kTokenSize = 120;

 protected:
  /// Gives the token its look; it is about to appear.
  virtual void BuildToken(Node& token) = 0;
  /// Where it flies; without a target the effect finishes at once.
  virtual Node* Target() = 0;
  /// Appends what happens at the target.
  virtual void AddArrival(Tween flight, Node& token, Node& target) {}
  /// Lets the button catch up; runs at every finish.
  virtual void ShowCurrentValue() = 0;

  /// The home page's entry of that name, while the page shows.
  static Node* Entry(std::string_view name);
  /// A token landing on an entry: a sparkle where it lands, then it pops and the entry jolts.
  void AddEntryArrival(Tween flight, Node& token, Node& target);
  /// The token of a score: its icon and "+N".
  static void BuildScoreToken(Node& token, std::string_view icon, int count);

 private:
  void OnPlay() final;
  void OnFinish(bool forceFinish) final;
  void Launch();

  Timer createPathTimer_;
  Tween pathTween_;
  Weak<Node> cloneObj_;
};
