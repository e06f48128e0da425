#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// Marks a subtree that changes by itself, every frame or in steps, such as a turning sunburst. Within a still one
/// (`Node::SetStill`), the still is kept as pictures of what it draws before this subtree and of what it draws after
/// it; this subtree is drawn as usual between them, so that what turns or flickers within a dialog costs its own
/// pixels, not the dialog's. Between two of its steps no picture is made of it or of what takes it in
/// (`Painter::Changing`), so that a step costs a redraw of it and the frames between them nothing.
/// Switched off (`Component::SetEnabled`), it stands for a subtree held still for now, drawn as any other, unless its
/// count of changes (`Node::Changes`) rises all the same, twice in the hold: it is then drawn as changing by itself
/// until the hold ends.
class Restless : public Component {
 public:
  /// Changes in a hold after which a held part is taken as changing by itself.
  static constexpr int kStirredAfter = 2;

  /// Whether, held, its count has risen so often in this hold that it is drawn as changing by itself.
  bool Stirred() const { return heldChanges_ >= kStirredAfter; }

 private:
  friend class Scene;
  /// The hold: the subtree's count when last drawn, the changes counted, the frame it was last drawn in and the one
  /// its hold began in.
  uint64_t heldSeen_ = 0;
  int heldChanges_ = 0, heldFrame_ = -2, heldSince_ = 0;
};

}  // namespace engine
