#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// Marks a subtree that changes by itself, every frame or in steps, such as a turning sunburst. Within a still one
/// (`Node::SetStill`), the still is kept as pictures of what it draws before this subtree and of what it draws after
/// it; this subtree is drawn as usual between them, so that what turns or flickers within a dialog costs its own
/// pixels, not the dialog's. Between two of its steps no picture is made of it or of what takes it in
/// (`Painter::Changing`), so that a step costs a redraw of it and the frames between them nothing.
/// Switched off (`Component::SetEnabled`), it stands for a subtree held still for now, drawn as any other, unless it
/// moves all the same (`Painter::Held`).
class Restless : public Component {};

}  // namespace engine
