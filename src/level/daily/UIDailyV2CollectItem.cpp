/*
 * Animates the sun over a cell by scaling its icon. PlayShowAni grows it from nothing and then
 * hands over to the endless idle, which OnFlyAniStart ends. OnRemove also finishes the show clip.
 */
#include "level/daily/UIDailyV2CollectItem.h"

#include "core/ObjectPool.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Templates.h"
#include "engine/widgets/Image.h"
#include "resources/GameDynamicRes.h"

REGISTER_TEMPLATE(UIDailyV2CollectItem, GameDynamicRes::DailyPuzzleColletItem);
static const bool kPooled = Word::ObjectPool::Standing(GameDynamicRes::DailyPuzzleColletItem, 2);

namespace {

constexpr std::string_view kSun = "UIImage/dailypuzzle/sun";

}  // namespace

void UIDailyV2CollectItem::Build() {
  UICollectItemBase::Build();
  goAniPoint_ = &Icon();
  Icon().SetPicture(kSun);
  AddClip(*goAniPoint_, "show",
          [this](Tween clip) { clip.Append(Tween::Scale(*goAniPoint_, 1, 0.35s).From(0).SetEase(Ease::OutBack)); });
  AddClip(
      *goAniPoint_, "idle",
      [this](Tween clip) {
        // Swells from 1 to 1.1 in 0.7 s and shrinks back in the next 0.7 s, so one breath takes
        // 1.4 s.
        clip.Append(Tween::Scale(*goAniPoint_, 1.1f, 0.7s).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo));
      },
      1);
}

void UIDailyV2CollectItem::PlayShowAni() {
  SetActive(true);
  // Ends whatever clips are left from earlier. It has to come before the scale is set to 0,
  // because it leaves the icon at scale 1.
  OnRemove();
  goAniPoint_->SetScale(0);
  PlayClip(*goAniPoint_, "show", [this] { PlayIdleAni(); });
}

void UIDailyV2CollectItem::PlayIdleAni() {
  goAniPoint_->SetScale(1);
  PlayClip(*goAniPoint_, "idle");
}

void UIDailyV2CollectItem::OnFlyAniStart() {
  // The idle loops for ever: ending it means standing at rest.
  goAniPoint_->GetOrAdd<Animator>().Current("idle").Kill();
  // Killing the loop leaves the icon at any size between 1 and 1.1, so the scale is put back by
  // hand.
  goAniPoint_->SetScale(1);
}

void UIDailyV2CollectItem::OnRemove() {
  OnFlyAniStart();
  goAniPoint_->GetOrAdd<Animator>().Current("show").Complete();
}
