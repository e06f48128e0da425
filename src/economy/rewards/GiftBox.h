#pragma once

#include "core/Prelude.h"
#include "engine/anim/Tween.h"
#include "engine/widgets/Particles.h"

/// A wrapped present that lands, hops for attention and bursts open.
class GiftBox : public Node {
 public:
  /// How large a box is when it has the middle of the screen.
  static constexpr float kFullSize = 320;

  // Its clips. The first three leave it shut.
  static constexpr const char* kStill = "jingzhi";
  static constexpr const char* kLand = "xialuo";
  /// Hops every `kHopInterval`, for ever.
  static constexpr const char* kReady = "kelingqu";
  /// The lid comes off `kLidOffTime` into it.
  static constexpr const char* kOpen = "dakai";
  /// The open box throws out one more reward.
  static constexpr const char* kOpenAgain = "dakai2";
  /// The open box glows, for ever.
  static constexpr const char* kOpenIdle = "dakai3";
  static constexpr Seconds kHopInterval = 1.1s, kLidOffTime = 0.2s;

  /// `picture` is one of the kit's gifts.
  explicit GiftBox(float size = kFullSize, std::string picture = "Kit/gift");

  /// Adds to `parent` a full-size box of the same wrapping, scaled to lie exactly over this one.
  GiftBox& CopyTo(Node& parent) const;

  void Play(std::string_view clip);
  /// Plays `kOpen` or, once the lid is off, `kOpenAgain`; then `kOpenIdle`.
  void Open();

  /// Where in the world the first reward starts, under the lid, and where the later ones do.
  Vec2 FirstRewardPosition() const { return rig_->ToWorld({0, 0}); }
  Vec2 NextRewardPosition() const { return rig_->ToWorld({0, 20}); }
  /// The place for a count of what is left inside.
  Node& BadgeAnchor() const { return *badgeAnchor_; }

 protected:
  void Build() override;

 private:
  void AddShutClips();
  void AddOpenClips();
  void Shut();
  void Burst(int sparks);
  Tween Squash(Vec2 scale, Seconds time) const { return Tween::Scale(*body_, scale, time); }

  std::string picture_;
  Node *rig_ = nullptr, *body_ = nullptr, *lid_ = nullptr, *light_ = nullptr, *beams_ = nullptr,
       *badgeAnchor_ = nullptr;
  bool isOpen_ = false;
};
