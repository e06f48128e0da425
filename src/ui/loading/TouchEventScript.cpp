/*
 * Turns pointer events into touch signals in screen coordinates. `position_` has a value only
 * between a press and its release, so moves without a press are not reported.
 */
#include "ui/loading/TouchEventScript.h"

#include "engine/Engine.h"
#include "engine/scene/Input.h"

void TouchEventScript::OnEnable() {
  position_.reset();
  Input::OnAnyPointerDown().Add(WhileEnabled(), [this](const PointerEvent& event) {
    position_ = Screen::WorldToScreen(event.position);
    TouchBegin(*position_);
  });
  Input::OnAnyPointerUp().Add(WhileEnabled(), [this](const PointerEvent&) {
    position_.reset();
    TouchEnd();
  });
}

void TouchEventScript::Update() {
  const Vec2 now = Screen::WorldToScreen(Input::LastEvent().position);
  // The exchange stores the new position and returns the old one, so a resting finger raises
  // nothing.
  if (position_ && std::exchange(*position_, now) != now) TouchMove(now);
}
