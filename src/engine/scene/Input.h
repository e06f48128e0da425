#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// The one finger and the keys. The window, or a test, reports what happens; it is delivered at once, through hit
/// testing. All positions are in world coordinates.
class Input {
 public:
  static void PointerDown(Vec2 position);
  static void PointerMove(Vec2 position);
  static void PointerUp(Vec2 position);
  /// Ends the current press, if any, without a click.
  static void Cancel();
  static void Scroll(float notches);

  static bool IsPointerDown();
  static const PointerEvent& LastEvent();
  /// The hit target of the current press, or null.
  static Node* PressedNode();

  /// Every press and release, whoever takes it.
  static Signal<const PointerEvent&>& OnAnyPointerDown();
  static Signal<const PointerEvent&>& OnAnyPointerUp();
  static Signal<>& OnBackKey();
  /// Typed text as UTF-8; "\b" is backspace and "\n" is enter.
  static Signal<std::string_view>& OnText();

 private:
  /// Offers something to `from` and its ancestors, components first; answers who took it.
  static Behaviour* Offer(Node* from, const std::function<bool(Behaviour&)>& accepts);
  static void Release(bool cancelled);
};

}  // namespace engine
