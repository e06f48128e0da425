#pragma once

#include <string>

#include "core/Prelude.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "platform/Signal.h"
#include "ui/kit/Buttons.h"
#include "ui/kit/Parts.h"
#include "ui/panel/UIManager.h"

// What the mediation stand-in puts on the screen: ads for made-up products, marked as tests.

constexpr int kTestCreativeCount = 3;

/// Adds a view beside the game's interface, where hiding that does not reach it.
template <class View, class... Args>
View& AddOverlay(std::string name, Args... args) {
  return UI().UIRoot().Parent()->Add<View>(std::move(name), args...);
}

/// An interstitial or a rewarded ad. It covers everything, counts down, and then offers "close"; a rewarded one can be
/// broken off earlier with "skip". It destroys itself after closing.
class FullScreenTestAd : public Node {
 public:
  FullScreenTestAd(int creative, bool rewarded) : creative_(creative), rewarded_(rewarded) {}

  Signal<> OnVisit, OnRewardEarned, OnClosed;

 protected:
  void Build() override;

 private:
  void BuildPitch();
  void BuildControls();
  void ShowTimeLeft(float elapsed);
  void Finish();
  void Close();

  int creative_;
  bool rewarded_;
  bool finished_ = false;
  Owner playing_;
  Node *countdown_ = nullptr, *close_ = nullptr, *skip_ = nullptr;
  Label *seconds_ = nullptr, *rewardNote_ = nullptr;
  kit::Bar* progress_ = nullptr;
};

/// The strip at the bottom of the screen. It fits the room that every panel leaves there; a tap expands it for a
/// moment, within its own box.
class BannerTestAd : public Node {
 public:
  explicit BannerTestAd(int creative) : creative_(creative) {}

  Signal<> OnVisit;
  Signal<bool> OnExpand;

 protected:
  void Build() override;
  void OnEnable() override;

 private:
  void Visit();

  int creative_;
  Node *card_ = nullptr, *expansion_ = nullptr;
};
