#pragma once

#include "engine/Engine.h"
#include "engine/scene/Input.h"

/// Runs frames for that much game time, and at least one. A stepped clock moves along.
inline void RunFrames(platform::Seconds time = {}) {
  using engine::Engine;
  for (long frame = std::max(std::lround(time / Engine::kFrame), 1L); frame > 0; --frame) {
    if (platform::Clock::IsStepped()) platform::Clock::Advance(std::chrono::microseconds(16'667));
    Engine::Step(Engine::kFrame);
  }
}

/// Presses and lets go at a point of the world.
inline void TapAt(engine::Vec2 world) {
  engine::Input::PointerDown(world);
  engine::Input::PointerUp(world);
}

/// Drags from a point of the world, and holds for `time` before letting go.
inline void DragBy(engine::Vec2 from, engine::Vec2 by, platform::Seconds time) {
  using engine::Input;
  Input::PointerDown(from);
  Input::PointerMove(from + by);
  RunFrames(time);
  Input::PointerUp(from + by);
}
