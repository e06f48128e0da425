#pragma once

#include "engine/anim/Tween.h"
#include "engine/scene/Node.h"

namespace engine {

/// A box that can be tapped. Its look is whatever is put under `Face`, which squeezes while it is pressed.
class Button : public Node {
 public:
  Button();

  Node& Face() const { return *face_; }
  /// A button that is not interactable still covers what is below it.
  Button& SetInteractable(bool interactable);
  bool IsInteractable() const { return interactable_; }
  /// How small the face gets while pressed; 1 for no motion.
  Button& SetPressScale(float scale);
  /// What a tap does, if the button is interactable.
  void Click();

  Signal<> OnClick;

 protected:
  bool OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

 private:
  Node* face_;
  Tween squeeze_;
  float pressScale_ = 0.93f;
  bool interactable_ = true;
};

/// A button that is on or off.
class Toggle : public Button {
 public:
  Toggle();

  bool IsOn() const { return on_; }
  /// With `notify` false only the look follows.
  void SetOn(bool on, bool notify = true);

  Signal<bool> OnValueChanged;
  /// For the look: every change, notified or not.
  Signal<bool> OnShowValue;

 private:
  bool on_ = false;
};

/// A value from 0 to 1, set by pressing and dragging along the box.
class Slider : public Node {
 public:
  Slider() { SetHitTarget(true); }

  float Value() const { return value_; }
  void SetValue(float value);

  Signal<float> OnValueChanged;

 protected:
  bool OnPointerDown(const PointerEvent& event) override;
  void OnPointerMove(const PointerEvent& event) override { OnPointerDown(event); }
  bool OnBeginDrag(const PointerEvent&) override { return true; }

 private:
  float value_ = 0;
};

}  // namespace engine
