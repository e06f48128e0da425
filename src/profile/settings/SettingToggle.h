#pragma once

#include "engine/widgets/Button.h"
#include "ui/kit/Parts.h"

/// One of the settings' row of switches: a round pad with a picture, a mark while it is on, and a label under it.
class SettingToggle : public Toggle {
 public:
  SettingToggle(std::string_view icon, const kit::Caption& caption);

  /// Four to a row are smaller.
  void SetLayoutByGroupCount(int count);

 private:
  void ShowValue(bool on);

  Shape* pad_;
  Node* mark_;
  Label* text_;
};
