#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// Marks a subtree that changes every frame, such as a turning sunburst, within a still one (`Node::SetStill`). The
/// still is then kept as a picture of what it draws before this subtree; this subtree and what follows it within the
/// still are drawn as usual, so that what turns or flickers over a dialog costs its own pixels, not the dialog's.
class Restless : public Component {};

}  // namespace engine
