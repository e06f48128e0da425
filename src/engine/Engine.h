#pragma once

#include "engine/Math.h"
#include "platform/Clock.h"

namespace engine {

/// Time as the frames count it, in seconds. Game time follows the time scale and stands still in the background.
class Time {
 public:
  static float Delta();
  static float UnscaledDelta();
  /// Game time since start-up.
  static double Now();
  /// Real time since start-up.
  static double RealNow();
  static int64_t FrameCount();
  static void SetScale(float scale);
};

/// The drawing area. The world is the canvas: its origin is the middle of the screen and it is at least as large as the
/// design size on both axes. Screen points are pixels from the lower left corner.
class Screen {
 public:
  static constexpr Vec2 kDesignSize{750, 1334};
  /// Canvas units in one "world unit", for distances that are given in those.
  static constexpr float kWorldUnit = 133.4f;

  /// Fits the canvas to a window; one wider than 3:4 keeps bars at its sides.
  static void Resize(Vec2 windowPixels);
  static Vec2 WindowSize();
  /// In pixels, without the side bars.
  static Vec2 Size();
  static Vec2 CanvasSize();
  /// Pixels to a canvas unit.
  static float ScaleFactor();

  static Vec2 WorldToScreen(Vec2 world) { return world * ScaleFactor() + Size() / 2; }
  /// From the world to the window's own pixels, which run down from its upper left corner.
  static Transform WorldToWindow();
};

/// The frame and the application's notices. A window drives it in the game; tests and tools step it by hand.
class Engine {
 public:
  static constexpr Seconds kFrame{1.0f / 60};

  /// Runs one frame without drawing it: posted calls, `OnUpdate`, the nodes, timers, tweens, late updates and layout.
  /// Then it frees destroyed nodes and commits the stored settings.
  static void Step(Seconds delta);

  static void SetPaused(bool paused);
  static bool IsPaused();
  static void SetFocused(bool focused);
  /// Asks the loop to end after this frame.
  static void RequestQuit(int exitStatus = 0);
  static std::optional<int> QuitRequest();
  /// Sends `OnQuit`, once, and commits what it saved.
  static void Quit();

  static Signal<>& OnUpdate();
  static Signal<bool>& OnPause();
  static Signal<bool>& OnFocus();
  static Signal<>& OnQuit();
  static Signal<>& OnResize();
};

}  // namespace engine
