#pragma once

#include "ui/kit/Parts.h"

class UIPanel;

namespace kit {

struct DialogOptions {
  float width = 640;
  Tone tone = Blue;
  bool closeButton = true;
  /// What the close button does; by default it closes the panel and lets the pop-up queue go on.
  Action onClose;
};

/// Makes `panel` a framed pop-up with a title (a label named "title") and the clips "show" and "hide". Answers its
/// body: a column that the frame grows around, shrinking as a whole should the screen be too low for it.
Node& Dialog(UIPanel& panel, const Caption& title, DialogOptions options = {});

}  // namespace kit
