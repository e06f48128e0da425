/*
 * A press takes the pointer and shrinks the face, the release springs it back, and a release that
 * counts as a click goes through `Click`, which alone tests `interactable_` before signalling.
 */
#include "engine/widgets/Button.h"

using namespace std::chrono_literals;

namespace engine {

Button::Button() : face_(&Add("face").Stretch()) { SetHitTarget(true); }

Button& Button::SetInteractable(bool interactable) {
  interactable_ = interactable;
  return *this;
}

Button& Button::SetPressScale(float scale) {
  pressScale_ = scale;
  return *this;
}

void Button::Click() {
  if (interactable_) OnClick();
}

bool Button::OnPointerDown(const PointerEvent&) {
  if (!interactable_) return true;
  squeeze_.Kill();
  squeeze_ = Tween::Scale(*face_, pressScale_, 0.07s);
  return true;
}

void Button::OnPointerUp(const PointerEvent& event) {
  // The press tween may still be running; left alive, it would set the same scale as this one.
  squeeze_.Kill();
  squeeze_ = Tween::Scale(*face_, 1, 0.2s).SetEase(Ease::OutBack);
  if (event.isClick) Click();
}

Toggle::Toggle() {
  OnClick.Add(this, [this] { SetOn(!on_); });
}

void Toggle::SetOn(bool on, bool notify) {
  // `on_` is already new when the signals go out, and an unchanged value sends neither.
  if (std::exchange(on_, on) == on) return;
  OnShowValue(on);
  if (notify) OnValueChanged(on);
}

void Slider::SetValue(float value) {
  if (std::exchange(value_, Clamp01(value)) != Clamp01(value)) OnValueChanged(value_);
}

bool Slider::OnPointerDown(const PointerEvent& event) {
  const Rect box = LocalRect();
  // An empty box would divide by zero. A press 50 into a 200 wide box gives 0.25.
  if (!box.IsEmpty()) SetValue((ToLocal(event.position).x - box.min.x) / box.Size().x);
  return true;
}

}  // namespace engine
