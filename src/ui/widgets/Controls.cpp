/*
 * Holds small controls shared by screens: two buttons that open panels by registered name, a press
 * listener for haptics and a reader of the icon setting. An unregistered name is logged and opens
 * nothing.
 */
#include "ui/widgets/Controls.h"

#include "config/topics/QvConfigManager.h"
#include "core/Logging.h"
#include "engine/scene/Input.h"
#include "services/device/VibrateHelper.h"
#include "ui/panel/UIManager.h"

namespace {

/// By name, as the panels belong to features that stand on this folder.
void OpenPanel(std::string_view name) {
  const PanelType* type = PanelType::Find(name);
  if (!type) return Logging::Error("the panel {} is not registered", name);
  UI().ShowPanel(type->Id);
}

}  // namespace

kit::Tappable& ButtonSetting(Node& parent) {
  return kit::IconButton(parent, "settings", "Kit/gear", [] {
    Logging::Debug("OnSettingClick");
    OpenPanel("Setting");
  });
}

kit::Tappable& ButtonFaceBook(Node& parent, float size) {
  return parent.Add<kit::Tappable>("profile", Vec2{size, size}, [] { OpenPanel("PersonalInformationPanel"); });
}

void GlobalPointerEventDataHandle::OnEnable() {
  Input::OnAnyPointerDown().Add(WhileEnabled(), [](const PointerEvent&) {
    // The pressed node may be a picture or label inside the button, so the search goes up through
    // its parents. A button that is not interactable gives no tick.
    const Button* button = Input::PressedNode() ? Input::PressedNode()->GetInParents<Button>() : nullptr;
    if (button && button->IsInteractable()) VibrateHelper::PlayVibrationModule(VibrationModule::ClickButton);
  });
}

// Passes on the configured value, which GetIconStyle does not follow.
int IconStyleManager::IconStyleId() const { return QvConfigManager::Instance().GetLevelCompleteIconStyle(); }
