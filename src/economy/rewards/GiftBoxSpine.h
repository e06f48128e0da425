#pragma once

#include <string>

#include "core/Prelude.h"
#include "engine/scene/Node.h"

class GiftBox;
class OpenGiftBoxUI;
class TweenGraphView;
struct OpenGiftBoxUIArgs;

/// A gift box that a screen hands to `OpenGiftBoxUI`, with what that screen plays on it: a spin as it takes off
/// ("feichu"), hops while it waits ("tiaodong"), the lid bursting ("dakai"), its sparkles, and the tween "boxspine"
/// that shrinks it away as the rewards leave.
class GiftBoxSpine : public Node {
 public:
  /// How long after each moment of the box screen its clip starts.
  struct Delays {
    Seconds fly = 0.05s, jump = 0.1s, open = 0s, openParticle = 0.3s;
  };

  explicit GiftBoxSpine(float size, std::string picture = "Kit/gift");

  /// Makes the box again in another of the kit's wrappings.
  void SetPicture(std::string picture);

  GiftBox& BoxSpine() const { return *boxSpine_; }
  TweenGraphView& BoxTweenGraphView() const { return *boxTweenGraphView_; }
  Node& BoxParticleLoop() const { return *boxParticleLoop_; }
  Node& BoxParticleOpen() const { return *boxParticleOpen_; }

  // The moments of the box screen, as they come.
  void OnBoxFlyAnimStart();
  void OnBoxFlyAnimEnd();
  /// Back to its setup pose first, whatever it was playing.
  void OnBoxOpenAnim();
  void OnOpenBtnClick();
  void OnOpenParticle();
  void OnGetBtnClick();

  /// Plays those moments on the box screen's timers, each after its delay, following whatever callbacks `args`
  /// already has. The box is the screen's `boxTransform`.
  void BindTo(OpenGiftBoxUIArgs& args, Delays delays);

 protected:
  void Build() override;

 private:
  std::string picture_;
  GiftBox* boxSpine_ = nullptr;
  TweenGraphView* boxTweenGraphView_ = nullptr;
  Node *boxParticleLoop_ = nullptr, *boxParticleOpen_ = nullptr;
  bool opened_ = false;
};
