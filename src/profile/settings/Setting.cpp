/*
 * Builds the home page's settings once and refreshes everything that can change each time the
 * panel opens. The switch row comes from the table kToggles, whose order the list of toggle
 * widgets shares. Sign-in rows are redrawn from the managers' current state, first on opening and
 * then on login, logout, backup and credential events for as long as the panel is open. Captions
 * that depend on language, version or user are left blank by Build and filled in by OnOpen.
 */
#include "profile/settings/Setting.h"

#include "config/GameSettingManager.h"
#include "config/RemoteConfigManager.h"
#include "config/topics/QvConfigManager.h"
#include "core/EventCenter.h"
#include "platform/AppSettings.h"
#include "profile/account/AppleManager.h"
#include "profile/account/FaceBookManager.h"
#include "profile/account/UserDataManager.h"
#include "profile/language/LanguageOption.h"
#include "profile/language/LanguageSetting.h"
#include "profile/language/MultiLanguageManager.h"
#include "profile/settings/SettingToggle.h"
#include "profile/settings/Switches.h"
#include "resources/sound/SoundManager.h"
#include "save/DShop.h"
#include "services/device/Devices.h"
#include "services/device/NativeCaller.h"
#include "services/device/PlayerInfo.h"
#include "ui/kit/Kit.h"

REGISTER_PANEL(Setting, PanelLayer::PopFunc, PanelEffect::TiledBlack);

namespace {

constexpr Vec2 kWideButtonSize{552, 96}, kLinkSize{268, 78};

// Holds a reference, so setting up the table reads nothing from the switches, which are defined in
// another source file and may be initialised later. Their names and values are read only once the
// panel is built or opened.
struct ToggleLook {
  const PlayerSwitch& setting;
  const char *icon, *textId;
};
const ToggleLook kToggles[] = {
    {Switches::kMusic, "Kit/music", "home_settings_music"},
    {Switches::kNotification, "Settings/bell", "home_settings_notification"},
    {Switches::kSound, "Kit/sound", "home_settings_sound"},
    {Switches::kVibration, "Settings/vibration", "home_settings_vibration"},
};

void OpenSubscriptions() {
  std::string url = AppSettings::GetString("store.host") + "/store/account/subscriptions";
  // A subscriber is led to the page of the subscription itself, anyone else to the general list.
  if (DShop::Instance().Subscriped()) url += "?sku=word_subscription_1&package=" + AppInfo::Identifier();
  NativeCaller::OpenURL(url);
}

// The marker follows the version code directly inside the parentheses, so a build running on a
// local Qv file can be told from the settings page.
std::string VersionLine() {
  const char* marker = QvConfigManager::Instance().HasLocalQvFile() ? "LocalQV" : "";
  return fmt::format("Tessaly {}({}{})", AppInfo::VersionName(), AppInfo::VersionCode(), marker);
}

}  // namespace

void Setting::Build() {
  auto& body = kit::Dialog(*this, kit::Key("home_settings_title"));
  centerLayoutGroup_ = &kit::Row(body);
  for (const ToggleLook& look : kToggles) {
    auto& toggle = centerLayoutGroup_->Add<SettingToggle>(look.setting.name, look.icon, kit::Key(look.textId));
    // The table entry has static storage, so the callback may keep a reference to it beyond this
    // loop.
    toggle.OnValueChanged.Add(this, [&look](bool on) {
      SoundManager::PlayButtonClick();
      look.setting.Set(on);
    });
    // Pushed in table order: OnOpen pairs centerSettingToggles_[i] with kToggles[i].
    centerSettingToggles_.push_back(&toggle);
  }
  // The caption, the flag and whether the button shows at all are set in OnOpen, since they can
  // differ from one opening to the next.
  languageSettingButton_ = &kit::Button(
      body, "language", kit::Purple, "", [this] { OnLanguageClick(); }, kWideButtonSize);
  BuildSignInRows(body);
  BuildLinks(body);

  Node& footer = kit::Column(body, 4);
  kit::Text(footer, "version", "", kit::Muted(23), kWideButtonSize.x);
  kit::Text(footer, "user_id", "", kit::Muted(20), kWideButtonSize.x);
}

void Setting::BuildLinks(Node& body) {
  Node& links = kit::Grid(body, 2, 16);
  const auto link = [&](const char* name, const char* textId, Action onClick) {
    kit::Button(links, name, kit::Blue, kit::Key(textId), std::move(onClick), kLinkSize).GetLabel().EditStyle().size =
        28;
  };
  link("contact", "home_settings_email_a", NativeCaller::SendFeedbackEmail);
  link("subscriptions", "home_settings_subscription", OpenSubscriptions);
  link("privacy", "home_settings_provacy_a",
       [] { NativeCaller::OpenURL(GameSettingManager::Instance().PrivacyPolicyUrl()); });
  link("terms", "home_settings_terms", [] { NativeCaller::OpenURL(GameSettingManager::Instance().ServiceUrl()); });
}

void Setting::OnOpen(const PanelData&) {
  for (size_t i = 0; i < centerSettingToggles_.size(); ++i) {
    // Without notify off, the callback would play the click sound and store the value again for
    // each toggle on every opening.
    centerSettingToggles_[i]->SetOn(kToggles[i].setting.IsOn(), /*notify=*/false);
  }
  // Must come before LayOutToggles, which counts the active toggles to choose their size and
  // spacing.
  Find(Switches::kVibration.name)->SetActive(QvConfigManager::Instance().VibrationSwitch());
  LayOutToggles();

  const auto& languages = MultiLanguageManager::Instance();
  languageSettingButton_->SetCaption(languages.GetCurLanguageTypeDesc())
      .SetIcon(LanguageOption::FlagOf(languages.GetCurLanguageType()))
      .SetActive(RemoteConfigManager::Instance().MultiLanguageConfigIsOpen());
  RefreshFaceBookRow();
  RefreshAppleRow();
  iosButtons_->SetActive(false);
  // WhileOpen ties the listeners to this opening, so that reopening the panel does not pile up
  // further ones.
  EventCenter::AddListener(FaceBookEvent::LoginSuccess, WhileOpen(), [this] { RefreshFaceBookRow(); });
  EventCenter::AddListener(FaceBookEvent::LoginOut, WhileOpen(), [this] { RefreshFaceBookRow(); });
  EventCenter::AddListener(BackupEvent::StateChanged, WhileOpen(), [this] { RefreshFaceBookRow(); });
  EventCenter::AddListener(EventKeys::EventAppleUserCedentialStateChange, WhileOpen(), [this] { RefreshAppleRow(); });
  Find<Label>("version")->SetText(VersionLine());
  Find<Label>("user_id")->SetText(Tr("home_settings_user") + " " + PlayerInfo::Instance().GetUserId());
}

// Signing in. The Facebook row stays, since the test sign-in stands in for the SDK here and a player must be able to
// sign out; Apple's rows belong to the other platform.

void Setting::BuildSignInRows(Node& body) {
  faceBookButton_ = &kit::Button(
      body, "facebook", kit::Blue, kit::Key("home_settings_fb_login"), [this] { OnFaceBookClick(); }, kWideButtonSize);
  faceBookButton_->SetIcon("UIImage/facebook/upload").SetSound("");
  backupStopped_ = &kit::Paragraph(body, kit::Key("home_settings_backup_stopped"), 26);
  backupStopped_->SetName("backup_stopped");
  iosButtons_ = &kit::Row(body, 16);
  appleButton_ = &kit::Button(
      *iosButtons_, "apple", kit::Slate, kit::Key("home_settings_apple_i"), [this] { OnAppleClick(); }, kLinkSize);
  appleButton_->SetSound("");
  kit::Button(*iosButtons_, "contact_ios", kit::Blue, kit::Key("home_settings_email_i"),
              NativeCaller::SendFeedbackEmail, kLinkSize);
}

// Reads the connection anew instead of taking it from the event, so one method serves login,
// logout and backup changes alike. The backup warning needs both a connection and a stopped
// backup; signing out therefore hides it.
void Setting::RefreshFaceBookRow() {
  const bool connected = FaceBookManager::Instance().IsFBConnected();
  faceBookButton_->SetCaption(kit::Key(connected ? "home_settings_fb_connected" : "home_settings_fb_login"));
  backupStopped_->SetActive(connected && UserDataManager::Instance().BackupStopped());
}

// Revoked and NotFound both offer signing in again. Any other state than the three listed leaves
// the caption as it was.
void Setting::RefreshAppleRow() {
  switch (AppleManager::Instance().GetCurrentCredentialState()) {
    case UserCredentialState::Revoked:
    case UserCredentialState::NotFound:
      appleButton_->SetCaption(kit::Key("home_settings_fb_login"));
      break;
    case UserCredentialState::Authorized:
      appleButton_->SetCaption(kit::Key("home_settings_fb_connected"));
      break;
  }
}

// Works as a switch between signing in and out. After a logout the row is refreshed here directly;
// after a login it changes when LoginSuccess arrives, since the sign-in may still fail or be given
// up.
void Setting::OnFaceBookClick() {
  SoundManager::PlayButtonClick();
  if (FaceBookManager::Instance().IsFBConnected()) {
    UserDataManager::Instance().OnLogOut(LoginType::FB);
    RefreshFaceBookRow();
  } else {
    UserDataManager::Instance().OnLogin(LoginType::FB);
  }
}

void Setting::OnAppleClick() {
  SoundManager::PlayButtonClick();
  if (AppleManager::Instance().GetCurrentCredentialState() == UserCredentialState::Authorized) {
    UserDataManager::Instance().OnLogOut(LoginType::Apple);
    RefreshAppleRow();
    return;
  }
  UserDataManager::Instance().OnLogin(LoginType::Apple, [this](const AppleManager::CallbackArgs& answer) {
    // A failed sign-in leaves the caption alone and never reaches UserLogin.
    if (!answer.error.empty()) return;
    appleButton_->SetCaption(kit::Key("home_settings_fb_connected"));
    UserDataManager::Instance().UserLogin(LoginType::Apple);
  });
}

// Sizes the row by the toggles that are showing. With vibration hidden, 3 remain, so the spacing
// is 60 and the toggles take their large form; with all 4 it is 20 and they shrink to fit.
void Setting::LayOutToggles() {
  const auto count = static_cast<int>(std::ranges::count_if(centerSettingToggles_, &Node::IsActive));
  centerLayoutGroup_->Get<Stack>()->Layout().spacing = count == 4 ? 20 : 60;
  for (SettingToggle* toggle : centerSettingToggles_) toggle->SetLayoutByGroupCount(count);
}

void Setting::OnLanguageClick() {
  // The language panel opens only after this one has finished hiding, so the callback has to be in
  // place before HidePanel starts. The effect panel is kept, which leaves the backdrop standing
  // between the two.
  HideAnimFinishedCallBack.Add(WhileOpen(), [] { UI().ShowPanel<LanguageSetting>(); });
  UI().HidePanel<Setting>({}, /*hideEffectPanel=*/false);
}
