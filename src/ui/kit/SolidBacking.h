#pragma once

#include "core/Prelude.h"
#include "engine/widgets/Image.h"

namespace kit {

/// A gradient filling the parent, behind its other children, for a screen that covers the whole window. It is drawn
/// as an opaque picture and stands still, so that it can be the window's backdrop: what stands still over it is then
/// kept in one picture with it, and what turns or glints over it costs only its own pixels, where a plain shape would
/// have every layer above redrawn with it. It catches taps.
Image& SolidBacking(Node& parent, Fill fill);

}  // namespace kit
