#include "ui/widgets/Controls.h"

#include "config/topics/QvConfigManager.h"
#include "core/Logging.h"
#include "engine/scene/Input.h"
#include "resources/sound/SoundManager.h"
#include "services/device/VibrateHelper.h"
#include "ui/panel/UIManager.h"

namespace {

constexpr float kPadSide = 104;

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

SettingToggle::SettingToggle(std::string_view icon, const kit::Caption& caption)
    : pad_(&kit::Plate(Face(), "pad", {}, {kPadSide, kPadSide})) {
  Sized(kPadSide + 24, kPadSide);
  kit::Icon(*pad_, "icon", icon, kPadSide * 0.56f).At(0, 3);
  mark_ = &kit::Plate(*pad_, "mark", kit::Raised(kit::Green, ShapeStyle::kRound, 2), {38, 38});
  kit::Icon(mark_->At(Align::TopRight, -10, -10), "tick", "Kit/check", 24);
  text_ = &kit::Text(*this, "text", caption, kit::Ink(26), Size().x);
  SetLayoutByGroupCount(3);
  ShowValue(IsOn());
  OnShowValue.Add(this, [this](bool on) { ShowValue(on); });
  OnClick.Add(this, [] { SoundManager::PlayButtonClick(); });
}

void SettingToggle::ShowValue(bool on) {
  pad_->Style() = kit::Raised(on ? kit::Blue : kit::Slate, ShapeStyle::kRound, 6);
  pad_->Style().gloss = 0;
  mark_->SetActive(on);
}

void SettingToggle::SetLayoutByGroupCount(int count) {
  pad_->SetScale(count == 4 ? 0.8f : 1);
  text_->At(0, count == 4 ? -65 : -85);
}

void GlobalPointerEventDataHandle::OnEnable() {
  Input::OnAnyPointerDown().Add(WhileEnabled(), [](const PointerEvent&) {
    const Button* button = Input::PressedNode() ? Input::PressedNode()->GetInParents<Button>() : nullptr;
    if (button && button->IsInteractable()) VibrateHelper::PlayVibrationModule(VibrationModule::ClickButton);
  });
}

int IconStyleManager::IconStyleId() const { return QvConfigManager::Instance().GetLevelCompleteIconStyle(); }
