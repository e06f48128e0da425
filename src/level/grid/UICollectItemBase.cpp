/*
 * Draws a collectible icon with a glow that stays hidden until it leaves, and flies it to a world
 * point. `Build` makes both pictures and the punch clip, and `Init` sets the picture and letter
 * id. `FlyToCollet` shows the glow, raises the drawing order, plays the clip and, after
 * `delayShowTime`, hands an arc to `UITools::FlyEffect`.
 */
#include "level/grid/UICollectItemBase.h"

#include "engine/Timer.h"
#include "engine/anim/Animator.h"
#include "engine/widgets/Image.h"
#include "level/grid/UILetterGrid.h"
#include "resources/sound/SoundManager.h"
#include "ui/UGUIExtensions.h"
#include "ui/kit/Kit.h"

namespace {

constexpr float kIconSize = 0.62f * UILetterGridBase::kSize;
constexpr int kFlightOrderRaise = 2000;

}  // namespace

void UICollectItemBase::Build() {
  Sized(UILetterGridBase::kSize, UILetterGridBase::kSize);
  goTrial_ = &kit::Icon(*this, "trail", "Kit/glow", 1.4f * kIconSize);
  goTrial_->SetActive(false);
  icon_ = &kit::Icon(*this, "icon", "Kit/star", kIconSize);
  AddClip(*this, "props_collect", [this](Tween clip) { clip.Append(Tween::Punch(*this, 0.3f, 0.3s)); });
}

void UICollectItemBase::Init(std::string_view iconPath, int letterId) {
  goTrial_->SetActive(false);
  if (!iconPath.empty()) icon_->SetPicture(iconPath);
  letterId_ = letterId;
}

void UICollectItemBase::Init(int letterId) { Init("", letterId); }

void UICollectItemBase::PlayReadyAni() {
  OnFlyAniStart();
  PlayClip(*this, "props_collect");
}

void UICollectItemBase::FlyToCollet(Vec2 target, Action onArrive) {
  goTrial_->SetActive(true);
  SortingLayerExtension::AddOrderInLayer(*this, kFlightOrderRaise);
  PlayReadyAni();
  // The start is read when the wait ends, so the arc leaves from wherever the item stands by then.
  // `mutable` lets `onArrive` be moved on out of the capture.
  Timer::After(this, settings_.delayShowTime, [this, target, onArrive = std::move(onArrive)]() mutable {
    const Vec2 start = WorldPosition();
    // Gets the flight's own time, so a kind that scales can finish as it lands.
    DoScale(settings_.flyTime);
    const UITools::FlyArc arc{.from = start,
                              .to = target,
                              .flyTime = settings_.flyTime,
                              .isLeftDown = true,
                              .angle = settings_.angle,
                              .curve = settings_.aniFlyCure};
    UITools::FlyEffect(this, *this, nullptr, arc, [onArrive = std::move(onArrive)](Node&) {
      SoundManager::PlaySound(SOUND_NAME::GameItemCollect02);
      if (onArrive) onArrive();
    });
  });
}
