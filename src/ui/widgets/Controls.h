#pragma once

#include "core/Singleton.h"
#include "ui/kit/Buttons.h"

/// The gear that opens the settings.
kit::Tappable& ButtonSetting(Node& parent);
/// The button that opens the player's profile; put the avatar under its face.
kit::Tappable& ButtonFaceBook(Node& parent, float size = 80);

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
