/*
 * Builds a hidden particle shower and plays it on demand at a given height. Build makes the
 * emitter and registers the clip that feeds it. PlayEnterAni places it, swaps its picture where
 * needed, starts clip and sound, and books the hiding for the clip's end. AddTo hangs the node on
 * a level screen under a fixed name, and Of finds it again by that name.
 */
#include "activities/airship/UIAirShip.h"

#include "engine/anim/Animator.h"
#include "engine/widgets/Particles.h"
#include "level/screen/MainPlayGround.h"
#include "resources/sound/SoundManager.h"
#include "ui/UGUIExtensions.h"
#include "ui/kit/Kit.h"

namespace {

constexpr std::string_view kName = "airship_effect";
/// The width under the gondola that the shower leaves from.
constexpr Vec2 kParticleBox{150, 30};
/// The shower sways with the airship while it hovers, then thins out as the last ones fall.
constexpr Seconds kSwayTime = 0.65s, kThinOutTime = 0.9s;
constexpr float kSway = 14, kRate = 16;
constexpr int kFirstBurst = 8;

// Everything but the coin picture counts as sparks. Coins stay untinted and end at 0.8 of their
// size, while sparks end at 0.2, so one of 40 shrinks to 8.
engine::ParticleStyle StyleOf(std::string_view picture) {
  const bool coins = picture == UIAirShip::AirShipCoins;
  return {.picture = std::string(picture),
          .colors = coins ? std::vector{kWhite} : std::vector{kWhite, kit::Gold.top, kit::Blue.top},
          .life = {0.55f, 0.85f},
          .speed = {80, 220},
          .size = coins ? engine::ParticleStyle::Range{34, 50} : engine::ParticleStyle::Range{22, 40},
          .direction = {235, 305},
          .spin = coins ? engine::ParticleStyle::Range{-240, 240} : engine::ParticleStyle::Range{-90, 90},
          .gravity = {0, -900},
          .endScale = coins ? 0.8f : 0.2f,
          .burst = kFirstBurst};
}

}  // namespace

void UIAirShip::Build() {
  Stretch();
  particleTransform_ = &Add("particle");
  particleTransform_->Sized(kParticleBox.x, kParticleBox.y);
  airShipParticle_ = &particleTransform_->Add<Particles>("particles", StyleOf(AirShipInspiration));
  airShipParticle_->Stretch();
  particleTransform_->SetActive(false);
  AddClip(*this, std::string(kClip), [this](Tween clip) {
    // Reads the member when the clip plays, so it reaches the renderer that SetTexture may have
    // put in place since Build.
    clip.AppendCallback([this] {
          airShipParticle_->Style().rate = kRate;
          airShipParticle_->Play();
        })
        .Append(Tween::Shift(*particleTransform_, {0, kSway}, kSwayTime)
                    .From(0)
                    .SetEase(Ease::InOutSine)
                    .SetLoops(2, LoopType::Yoyo))
        .AppendCallback([this] { airShipParticle_->Style().rate = 0; })
        .AppendInterval(kThinOutTime);
  });
}

void UIAirShip::SetTexture(std::string_view picture) {
  if (airShipParticle_->Style().picture == picture) return;
  // A renderer draws the one picture it was made with.
  airShipParticle_->Destroy();
  airShipParticle_ = &particleTransform_->Add<Particles>("particles", StyleOf(picture));
  airShipParticle_->Stretch();
}

void UIAirShip::PlayEnterAni(PropsType propsType, float y) {
  particleTransform_->SetActive(false);
  particleTransform_->SetLocalPosition({particleTransform_->LocalPosition().x, y});
  SetTexture(propsType == PropsType::Gold ? AirShipCoins : AirShipInspiration);
  particleTransform_->SetActive(true);
  auto& animator = GetOrAdd<Animator>();
  animator.Play(kClip);
  SoundManager::PlaySound("sound_airship");
  // A hide still pending from an earlier call would cut this shower short.
  hide_.Kill();
  hide_ = Tween::Sequence(this).AppendInterval(animator.Length(kClip)).AppendCallback([this] {
    particleTransform_->SetActive(false);
  });
}

UIAirShip* UIAirShip::Of(MainPlayGround* screen) {
  if (!screen) return nullptr;
  // Looks at direct children only, which is where AddTo puts the node.
  for (Node* child : screen->Children())
    if (child->Name() == kName) return dynamic_cast<UIAirShip*>(child);
  return nullptr;
}

void UIAirShip::AddTo(MainPlayGround& screen) {
  screen.Add<UIAirShip>(std::string(kName))
      .SetSorting(NameOf(PanelLayer::Game), OrderInLayerConstent::Default_MenuNode + 2);
}
