#pragma once

#include <string_view>

#include "core/Prelude.h"
#include "engine/anim/Tween.h"
#include "engine/scene/Node.h"

namespace engine {
class Particles;
}
class MainPlayGround;

/// Kinds of what a level's effects bring.
enum class PropsType { None = -1, AdVideo = 0, Gold = 1, Inspiration = 2, Stamp = 3, PostCardFragment = 4, Bee = 5 };

/// The airship's passing on the screen of normal levels: a shower that it sheds at one height, of coins when it brings
/// coins, else of sparks of inspiration. It shows only while its clip plays.
class UIAirShip : public Node {
 public:
  static constexpr std::string_view AirShipCoins = "Game/AirShip/AirShipCoins",
                                    AirShipInspiration = "Game/AirShip/AirShipInspiration";
  static constexpr std::string_view kClip = "Effect_feiting";

  /// Sheds the shower of that kind at height `y` of this node, and hides it again when the clip's time is up.
  void PlayEnterAni(PropsType propsType, float y);

  Node& ParticleTrans() const { return *particleTransform_; }
  engine::Particles& AirShipParticle() const { return *airShipParticle_; }

  /// The one on a level screen; null without.
  static UIAirShip* Of(MainPlayGround* screen);
  /// Adds it over the screen's grid.
  static void AddTo(MainPlayGround& screen);

 private:
  void Build() override;
  /// Gives the particles that picture.
  void SetTexture(std::string_view picture);

  Node* particleTransform_ = nullptr;
  engine::Particles* airShipParticle_ = nullptr;
  Tween hide_;
};
