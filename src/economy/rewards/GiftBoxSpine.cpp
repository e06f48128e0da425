/*
 * Dresses a gift box in extra clips and sparkles, and plays them at the moments of the box screen.
 * BindTo wraps the callbacks already in the screen's arguments: the old one runs first, then the
 * step on this box, at once or after a delay. Since delayed steps can arrive late, `opened_` keeps
 * the spin and the hops from disturbing a box that has burst open. Changing the picture makes a
 * new box and clears that flag.
 */
#include "economy/rewards/GiftBoxSpine.h"

#include "economy/rewards/GiftBox.h"
#include "economy/rewards/OpenGiftBoxUI.h"
#include "engine/anim/Animator.h"
#include "engine/widgets/Particles.h"
#include "resources/tweengraph/TweenGraphView.h"
#include "ui/kit/Kit.h"

namespace {

Particles& AddSparkles(Node& box, bool opening) {
  auto& sparkles = opening ? box.Add<Particles>("particle_open", ParticleStyle{.picture = "Kit/sparkle",
                                                                               .colors = {kit::Gold.top},
                                                                               .rate = 30,
                                                                               .life = {0.4f, 0.8f},
                                                                               .speed = {160, 320},
                                                                               .size = {18, 36}})
                           : box.Add<Particles>("particle_loop", ParticleStyle{.picture = "Kit/sparkle",
                                                                               .colors = {kWhite, kit::Gold.top},
                                                                               .rate = 10,
                                                                               .life = {0.6f, 1.1f},
                                                                               .speed = {60, 140},
                                                                               .size = {14, 30}});
  // Stays off until one of the box screen's moments turns it on.
  sparkles.SetActive(false);
  return sparkles;
}

/// Runs `first`, then `step` on the box `delay` later, on the screen's timers.
OpenGiftBoxUIArgs::Callback After(OpenGiftBoxUIArgs::Callback first, Weak<GiftBoxSpine> box, Seconds delay,
                                  void (GiftBoxSpine::*step)()) {
  return [first = std::move(first), box, delay, step](OpenGiftBoxUI& ui) {
    if (first) first(ui);
    // The timer belongs to the screen and may outlive the box, so the weak reference is checked
    // when it fires, not when it is set.
    Timer::After(&ui, delay, [box, step] {
      if (box) ((*box).*step)();
    });
  };
}

}  // namespace

GiftBoxSpine::GiftBoxSpine(float size, std::string picture) : picture_(std::move(picture)) { Sized(size, size); }

void GiftBoxSpine::Build() {
  SetPicture(picture_);
  boxParticleLoop_ = &AddSparkles(*this, false);
  boxParticleOpen_ = &AddSparkles(*this, true);
}

void GiftBoxSpine::SetPicture(std::string picture) {
  // Taken by value, so that Build can pass `picture_` itself.
  picture_ = std::move(picture);
  if (boxSpine_) boxSpine_->Destroy();
  boxSpine_ = &Add<GiftBox>("box_spine", Size().x, picture_);
  // Keeps a box made later in front of the sparkles in the child order, where the first one stood.
  boxSpine_->SetSiblingIndex(0);
  opened_ = false;
  // The clips go with the box they were added to, so each new box needs them again. They may hold
  // it by reference because they belong to it.
  GiftBox& box = *boxSpine_;
  AddClip(box, "feichu",
          [&box](Tween clip) { clip.Append(Tween::Rotate(box, 360, 0.5s).From(0).SetEase(Ease::OutCubic)); });
  // On a track of its own, so that the hops it starts are not cut short by its end.
  AddClip(
      box, "tiaodong", [&box](Tween) { box.Play(GiftBox::kReady); }, 1);
  boxTweenGraphView_ = &box.AddComponent<TweenGraphView>("GiftBoxSpine");
}

void GiftBoxSpine::OnBoxFlyAnimStart() {
  if (!opened_) boxSpine_->Play("feichu");
}

void GiftBoxSpine::OnBoxFlyAnimEnd() {
  // The box may be opened before its hops are due, and they would shut it again.
  if (!opened_) boxSpine_->Play("tiaodong");
}

void GiftBoxSpine::OnBoxOpenAnim() {
  // Set before anything plays, so that a fly or jump step still waiting on its timer does nothing.
  opened_ = true;
  boxSpine_->GetOrAdd<Animator>().StopAll();
  // The spin turns the whole box, and the box's own reset covers just its inner parts. Without
  // this a spin cut short would leave it tilted.
  boxSpine_->SetRotation(0);
  boxSpine_->Play(GiftBox::kStill);
  // Played directly rather than through Open, so the idle glow does not follow.
  boxSpine_->Play(GiftBox::kOpen);
}

void GiftBoxSpine::OnOpenBtnClick() { boxParticleLoop_->SetActive(true); }

void GiftBoxSpine::OnOpenParticle() { boxParticleOpen_->SetActive(true); }

void GiftBoxSpine::OnGetBtnClick() {
  // The sparkles are children of this node, not of the box, so the tween on the box would not take
  // them along.
  boxParticleLoop_->SetActive(false);
  boxParticleOpen_->SetActive(false);
  boxTweenGraphView_->Play("boxspine");
}

void GiftBoxSpine::BindTo(OpenGiftBoxUIArgs& args, Delays delays) {
  const Weak<GiftBoxSpine> box(this);
  // The old callback is moved out and becomes the first part of the new one. Binding a second node
  // to the same arguments therefore adds to the chain instead of replacing it.
  args.onBoxFlyAnimStart = After(std::move(args.onBoxFlyAnimStart), box, delays.fly, &GiftBoxSpine::OnBoxFlyAnimStart);
  args.onBoxFlyAnimEnd = After(std::move(args.onBoxFlyAnimEnd), box, delays.jump, &GiftBoxSpine::OnBoxFlyAnimEnd);
  args.onBoxOpenAnim = After(std::move(args.onBoxOpenAnim), box, delays.open, &GiftBoxSpine::OnBoxOpenAnim);
  args.onOpenBtnClick = [first = std::move(args.onOpenBtnClick), box, delay = delays.openParticle](OpenGiftBoxUI& ui) {
    if (first) first(ui);
    // Checked after the earlier callback, which may have removed the box.
    if (!box) return;
    box->OnOpenBtnClick();
    // The looping sparkles start with the click, the opening ones after the delay, 0.3 s by
    // default.
    Timer::After(&ui, delay, [box] {
      if (box) box->OnOpenParticle();
    });
  };
  args.onGetBtnClick = [first = std::move(args.onGetBtnClick), box](OpenGiftBoxUI& ui) {
    if (first) first(ui);
    if (box) box->OnGetBtnClick();
  };
}
