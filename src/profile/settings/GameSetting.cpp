/*
 * Builds the in-level settings dialog from two switch rows and three buttons, and brings the
 * switches up to date whenever it opens. Each row is bound straight to a global PlayerSwitch, so a
 * flip is stored and applied at once and nothing waits for the panel to close. The way home closes
 * the panel and then only announces the wish as an event; the navigation itself is left to the
 * listeners.
 */
#include "profile/settings/GameSetting.h"

#include "profile/settings/Switches.h"
#include "services/device/NativeCaller.h"
#include "ui/kit/Kit.h"

REGISTER_PANEL(GameSetting, PanelLayer::PopFunc, PanelEffect::TiledBlack);

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 icon{58, 0};
  Vec2 toggle{-84, 0};
} kPlaces;

constexpr Vec2 kHalfButtonSize{268, 92}, kWideButtonSize{552, 108};

// Keeps a reference to the setting inside the switch's callback, so the setting must outlive the
// row; the globals in Switches do. The control takes the setting's name, which OnOpen later uses
// to find it.
void AddSwitchRow(Node& parent, const PlayerSwitch& setting, std::string_view icon, std::string textId) {
  Node& row = kit::ListRow(parent, std::string(setting.name) + "Panel");
  kit::Icon(row, "icon", icon, 56).SetColor(kit::Blue.bottom).SetAnchor(Align::Left).SetPosition(kPlaces.icon);
  TextStyle style = kit::Ink(36);
  style.align = Align::Left;
  kit::Text(row, "label", kit::Key(std::move(textId)), style).Stretch({.left = 108, .right = 160});
  kit::Switch(row, setting.name, setting.IsOn(), [&setting](bool on) { setting.Set(on); })
      .SetAnchor(Align::Right)
      .SetPosition(kPlaces.toggle);
}

}  // namespace

void GameSetting::Build() {
  auto& body = kit::Dialog(*this, kit::Key("home_settings_title"));
  Node& rows = kit::Column(body, 14);
  AddSwitchRow(rows, Switches::kMusic, "Kit/music", "paly_steeings_music");
  AddSwitchRow(rows, Switches::kSound, "Kit/sound", "paly_steeings_sound");

  Node& ways = kit::Row(body, 16);
  kit::Button(
      ways, "home", kit::Blue, kit::Key("paly_steeings_home"), [this] { OnHomeClick(); }, kHalfButtonSize)
      .SetIcon("Kit/home");
  kit::Button(ways, "contact", kit::Blue, kit::Key("paly_steeings_contact"), NativeCaller::SendFeedbackEmail,
              kHalfButtonSize);
  kit::Button(
      body, "continue", kit::Green, kit::Key("paly_steeings_continue"), [this] { Close(); }, kWideButtonSize);
}

void GameSetting::OnOpen(const PanelData&) {
  for (const PlayerSwitch* setting : {&Switches::kMusic, &Switches::kSound}) {
    // Notifying here would run the row's callback and store again the value that was just read.
    Find<Toggle>(setting->name)->SetOn(setting->IsOn(), /*notify=*/false);
  }
}

void GameSetting::OnHomeClick() {
  Close();
  EventCenter::Send(EventKeys::EventGameSettingGoHome);
}
