#pragma once

#include "core/Singleton.h"
#include "ui/kit/Buttons.h"

/// The gear that opens the settings.
kit::Tappable& ButtonSetting(Node& parent);
/// The button that opens the player's profile; put the avatar under its face.
kit::Tappable& ButtonFaceBook(Node& parent, float size = 80);

/// One of a row of settings: a round pad with an icon, a tick while it is on, and a caption below.
class SettingToggle : public Toggle {
 public:
  SettingToggle(std::string_view icon, const kit::Caption& caption);

  /// Four in a row have to be smaller.
  void SetLayoutByGroupCount(int count);

 private:
  void ShowValue(bool on);

  Shape* pad_;
  Node* mark_;
  Label* text_;
};

/// Gives every press on a live button its haptic tick.
class GlobalPointerEventDataHandle : public Component {
 protected:
  void OnEnable() override;
};

/// Which set of icons the level-complete screen shows.
class IconStyleManager : public Singleton<IconStyleManager> {
 public:
  /// There is one set, whatever the remote value asks for.
  int GetIconStyle() const { return 1; }
  int IconStyleId() const;
};
