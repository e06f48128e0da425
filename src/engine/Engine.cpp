/*
 * Advances the game clock and runs the phases of a frame over one shared state, which also holds
 * the window size, the flags and the signals. The clock moves before anything else in a frame, so
 * what follows reads one fixed game time. Canvas size and scale are derived from the stored window
 * on each call, so they cannot fall out of step with it.
 */
#include "engine/Engine.h"

#include "engine/Timer.h"
#include "engine/anim/Tween.h"
#include "engine/scene/Input.h"
#include "engine/scene/Scene.h"
#include "platform/MainThread.h"
#include "platform/Prefs.h"

namespace engine {
namespace {

/// A stall longer than this counts as this long, so that animations do not jump to their ends.
constexpr float kMaxDelta = 1.0f / 3;
constexpr float kWidestAspect = 3.0f / 4;

struct EngineState {
  float delta = 0, unscaledDelta = 0, scale = 1;
  double now = 0;
  int64_t frame = 0;
  Vec2 window = Screen::kDesignSize;
  bool paused = false, focused = true;
  std::optional<int> quitRequest;
  Signal<> onUpdate, onQuit, onResize;
  Signal<bool> onPause, onFocus;
};

EngineState& State() {
  static auto& state = *new EngineState;
  return state;
}

}  // namespace

float Time::Delta() { return State().delta; }
float Time::UnscaledDelta() { return State().unscaledDelta; }
double Time::Now() { return State().now; }
double Time::RealNow() { return std::chrono::duration<double>(Clock::Monotonic()).count(); }
int64_t Time::FrameCount() { return State().frame; }
void Time::SetScale(float scale) { State().scale = scale; }

void Screen::Resize(Vec2 windowPixels) {
  // A side below one pixel is dropped, since the scale factor that the canvas is divided by could
  // reach zero.
  if (windowPixels == State().window || windowPixels.x < 1 || windowPixels.y < 1) return;
  State().window = windowPixels;
  Scene::Root().SetSize(CanvasSize());
  State().onResize();
}

Vec2 Screen::WindowSize() { return State().window; }

Vec2 Screen::Size() {
  const Vec2 window = State().window;
  // A 1600x1000 window keeps 750 of its width; ScaleFactor() is then min(750/750, 1000/1334),
  // about 0.75, and the canvas about 1000x1334.
  return {std::min(window.x, std::ceil(window.y * kWidestAspect)), window.y};
}

Vec2 Screen::CanvasSize() { return Size() / ScaleFactor(); }

float Screen::ScaleFactor() { return std::min(Size().x / kDesignSize.x, Size().y / kDesignSize.y); }

Transform Screen::WorldToWindow() { return {{ScaleFactor(), 0}, {0, -ScaleFactor()}, WindowSize() / 2}; }

void Engine::Step(Seconds delta) {
  auto& state = State();
  // Counted first: timers made in the last frame may now be stepped, and those made from here on
  // wait for the next.
  ++state.frame;
  state.unscaledDelta = std::min(delta.count(), kMaxDelta);
  state.delta = state.unscaledDelta * state.scale;
  state.now += state.delta;

  MainThread::RunPosted();
  state.onUpdate();
  Scene::Update();
  Timer::Update();
  Tween::UpdateAll();
  Scene::LateUpdate();
  // Comes before layout, so what these calls change is laid out in this same frame.
  Timer::RunEndOfFrame();
  Tween::PoseNew();
  Scene::Layout(Scene::Root());
  Scene::FreeDestroyed();
  Prefs::Commit();
}

void Engine::SetPaused(bool paused) {
  if (std::exchange(State().paused, paused) == paused) return;
  if (paused) Input::Cancel();
  State().onPause(paused);
  Prefs::Commit();  // No frame follows while in the background.
}

bool Engine::IsPaused() { return State().paused; }

void Engine::SetFocused(bool focused) {
  if (std::exchange(State().focused, focused) != focused) State().onFocus(focused);
}

void Engine::RequestQuit(int exitStatus) { State().quitRequest = exitStatus; }
std::optional<int> Engine::QuitRequest() { return State().quitRequest; }

void Engine::Quit() {
  // The handlers run before the commit, so that what they store is still written.
  State().onQuit.CallAndClear();
  Prefs::Commit();
}

Signal<>& Engine::OnUpdate() { return State().onUpdate; }
Signal<bool>& Engine::OnPause() { return State().onPause; }
Signal<bool>& Engine::OnFocus() { return State().onFocus; }
Signal<>& Engine::OnQuit() { return State().onQuit; }
Signal<>& Engine::OnResize() { return State().onResize; }

}  // namespace engine
