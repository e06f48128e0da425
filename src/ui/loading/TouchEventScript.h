#pragma once

#include "core/Prelude.h"
#include "engine/scene/Node.h"

/// Reports the finger anywhere on the screen, in screen pixels, whatever it lands on.
class TouchEventScript : public Component {
 public:
  Signal<Vec2> TouchBegin, TouchMove;
  Signal<> TouchEnd;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  std::optional<Vec2> position_;
};
