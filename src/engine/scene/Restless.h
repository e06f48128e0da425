#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// Marks a subtree that changes every frame, such as a turning sunburst, within a still one (`Node::SetStill`). The
/// still is then kept as pictures of what it draws before this subtree and of what it draws after it; this subtree is
/// drawn as usual between them, so that what turns or flickers within a dialog costs its own pixels, not the dialog's.
class Restless : public Component {};

}  // namespace engine
