/*
 * Turns raw pointer reports into calls on the behaviours under the pointer. A press is hit-tested
 * once; that hit is the starting point for finding who takes the press and, later, who takes the
 * drag. `PointerUp` and `Cancel` both end in `Release`, which empties the shared state before it
 * calls anyone.
 */
#include "engine/scene/Input.h"

#include "engine/scene/Scene.h"

namespace engine {
namespace {

/// How far a press must travel to become a drag, in canvas units.
constexpr float kDragThreshold = 16;

struct InputState {
  PointerEvent event;
  bool down = false, dragOffered = false;
  Weak<Node> hit;
  Weak<Behaviour> presser, dragger;
  Signal<const PointerEvent&> onAnyDown, onAnyUp;
  Signal<> onBackKey;
  Signal<std::string_view> onText;
};

// Allocated once and never destroyed, so the signals stay usable while other statics are torn down
// at exit.
InputState& State() {
  static auto& state = *new InputState;
  return state;
}

// The cast is unchecked: a behaviour that is no `Component` must be a `Node`.
Node& NodeOf(Behaviour& behaviour) {
  auto* component = dynamic_cast<Component*>(&behaviour);
  return component ? component->GetNode() : static_cast<Node&>(behaviour);
}

}  // namespace

// The chain is gathered before any handler runs, since a handler may change the tree. `running_`
// is read at each candidate's turn, so one switched off by an earlier handler is skipped.
Behaviour* Input::Offer(Node* from, const std::function<bool(Behaviour&)>& accepts) {
  std::vector<Behaviour*> chain;
  for (Node* node = from; node; node = node->Parent()) {
    for (const auto& component : node->components_) chain.push_back(component.get());
    chain.push_back(node);
  }
  for (Behaviour* candidate : chain) {
    bool taken = false;
    if (candidate->running_) Guarded("input", [&] { taken = accepts(*candidate); });
    if (taken) return candidate;
  }
  return nullptr;
}

void Input::PointerDown(Vec2 position) {
  // A second press without a release first ends the older one as cancelled.
  Cancel();
  auto& state = State();
  state.event = {.position = position, .pressPosition = position};
  state.down = true;
  state.dragOffered = false;
  state.hit = Scene::HitTest(position);
  state.onAnyDown(state.event);
  state.presser = Offer(state.hit.Get(), [&](Behaviour& target) { return target.OnPointerDown(state.event); });
}

void Input::PointerMove(Vec2 position) {
  auto& state = State();
  auto& event = state.event;
  // Stores the new position and subtracts the old: from (10, 5) to (13, 9) gives (3, 4). This
  // happens without a press too, because `Scroll` hit-tests at the last position.
  event.delta = position - std::exchange(event.position, position);
  if (!state.down || event.delta == Vec2{}) return;

  // Distance counts from the press, not from the last move: 10 units and then 6 more the same way
  // reach 16 and offer the drag. The flag is set first, so a refused drag is not offered again
  // during this press.
  if (!state.dragOffered && Distance(position, event.pressPosition) >= kDragThreshold) {
    state.dragOffered = true;
    state.dragger = Offer(state.hit.Get(), [&](Behaviour& target) { return target.OnBeginDrag(event); });
    if (state.dragger && state.presser && state.presser != state.dragger) {
      PointerEvent cancel = event;
      cancel.cancelled = true;
      // Emptied before the call, so the old presser gets neither the move below nor a second
      // release.
      Guarded("input", [&] { std::exchange(state.presser, {})->OnPointerUp(cancel); });
    }
  }
  Guarded("input", [&] {
    if (state.presser && state.presser->running_) state.presser->OnPointerMove(event);
    if (state.dragger && state.dragger->running_) state.dragger->OnDrag(event);
  });
}

void Input::PointerUp(Vec2 position) {
  // Brings the position up to date first; a last jump of 16 units or more still becomes a drag.
  PointerMove(position);
  Release(false);
}

void Input::Cancel() { Release(true); }

void Input::Release(bool cancelled) {
  auto& state = State();
  if (!std::exchange(state.down, false)) return;
  const auto presser = std::exchange(state.presser, {});
  const auto dragger = std::exchange(state.dragger, {});
  state.hit = {};

  PointerEvent event = state.event;
  event.cancelled = cancelled;
  if (presser) {
    const Node* under = Scene::HitTest(event.position);
    // Releasing over a descendant, such as a label inside a button, still counts as a click on the
    // button.
    event.isClick = !cancelled && under && under->IsWithin(NodeOf(*presser));
    Guarded("input", [&] { presser->OnPointerUp(event); });
  }
  if (dragger) Guarded("input", [&] { dragger->OnEndDrag(event); });
  state.onAnyUp(event);
}

void Input::Scroll(float notches) {
  Offer(Scene::HitTest(State().event.position), [&](Behaviour& target) { return target.OnScroll(notches); });
}

bool Input::IsPointerDown() { return State().down; }
const PointerEvent& Input::LastEvent() { return State().event; }
Node* Input::PressedNode() { return State().hit.Get(); }
Signal<const PointerEvent&>& Input::OnAnyPointerDown() { return State().onAnyDown; }
Signal<const PointerEvent&>& Input::OnAnyPointerUp() { return State().onAnyUp; }
Signal<>& Input::OnBackKey() { return State().onBackKey; }
Signal<std::string_view>& Input::OnText() { return State().onText; }

}  // namespace engine
