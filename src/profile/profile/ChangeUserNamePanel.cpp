/*
 * Lets the player edit the user name, checking it at each change and again on confirming. Opening
 * puts the stored name in the field and starts editing shortly after. Each change goes through
 * OnInputValueChange, which may replace the text and then sets the error tip. The last text put in
 * by UpdateUserName is remembered, so that a rejected change can be undone.
 */
#include "profile/profile/ChangeUserNamePanel.h"

#include "platform/Text.h"
#include "profile/profile/PersonalInformationManager.h"
#include "resources/sound/SoundManager.h"
#include "services/analytics/Logger.h"
#include "ui/kit/Kit.h"

REGISTER_PANEL(ChangeUserNamePanel, PanelLayer::Pop, PanelEffect::Black);

namespace {

constexpr Seconds kKeyboardDelay = 0.1s;

}  // namespace

void ChangeUserNamePanel::Build() {
  auto& body = kit::Dialog(*this, kit::Key("user_name_title"), {.onClose = [this] { OnCloseBtnClicked(); }});
  mInputField = &kit::Field(body, "name_input", kit::Key("user_name_placeholder"), 520);
  mInputField->Placeholder().SetAlpha(0);  // a cleared name shows its tip, not a hint
  mInputField->OnValueChanged.Add(this, [this](const std::string& text) { OnInputValueChange(text); });
  mErrorTip = &kit::Text(body, "error_tip", "", kit::Brown(28), 520);
  mErrorTip->EditStyle().fill = kit::Coral.bottom;
  // The tip is hidden by its alpha and stays an active node of the dialog.
  mErrorTip->SetAlpha(0);
  Node& buttons = kit::Row(body);
  kit::Button(buttons, "name_cancel", kit::Slate, kit::Key("user_name_cancel"), [this] {
    OnCloseBtnClicked();
  }).SetSound("");
  kit::Button(buttons, "name_ok", kit::Green, kit::Key("user_name_ok"), [this] { OnSureBtnClicked(); }).SetSound("");
}

void ChangeUserNamePanel::OnOpen(const PanelData&) {
  InitUserName();
  OpenKeyboard();
  Analysis::Logger::Log("user_ui_open", {{"user_ui_type", "user_name"}}, false, false, true);
}

void ChangeUserNamePanel::HideErrorTip() {
  errorTipHideTimer.Renew();
  mErrorTip->SetText("");
  mErrorTip->SetAlpha(0);
}

void ChangeUserNamePanel::OnClose(const PanelData&) {
  mErrorTip->SetText("");
  mErrorTip->SetAlpha(0);
  errorTipHideTimer.Renew();
  mInputField->EndEdit();
}

void ChangeUserNamePanel::InitUserName() { UpdateUserName(PersonalInformationManager::Instance().GetUserName()); }

void ChangeUserNamePanel::UpdateUserName(const std::string& name) {
  mInputField->SetText(name);
  // Remembered as the text to return to when the next change makes the name too long.
  lastShowUserName = name;
}

void ChangeUserNamePanel::OpenKeyboard() {
  Timer::After(WhileOpen(), kKeyboardDelay, [this] { mInputField->BeginEdit(); });
}

void ChangeUserNamePanel::OnInputValueChange(const std::string& text) {
  // Not initialised here, so the check has to set it on success too: ShowErrorTip reads it in
  // either case, and only ERROR_CODE_NONE clears the tip.
  UserInformationError code;
  if (PersonalInformationManager::CheckUserNameRightful(text, code)) {
    UpdateUserName(text);
  } else if (code == UserInformationError::ERROR_CODE_NAME_MAX) {
    // Puts back the last accepted text, so the extra characters disappear while the tip explains
    // why. Errors without a branch here leave the typed text in the field.
    UpdateUserName(lastShowUserName);
  } else if (code == UserInformationError::ERROR_CODE_NAME_SPACE) {
    UpdateUserName(platform::Text::Trim(text));
  }
  ShowErrorTip(code);
}

void ChangeUserNamePanel::ShowErrorTip(UserInformationError code) {
  if (code == UserInformationError::ERROR_CODE_NONE) return HideErrorTip();
  const std::string key = UserInformationErrorText::GetErrorMessage(code);
  // An error without a message leaves the tip as it is.
  if (key.empty()) return;
  kit::SetCaption(*mErrorTip, kit::Key(key));
  mErrorTip->SetAlpha(1);
  // Drops the hide still pending from an earlier error. With errors at 0 s and 1.5 s, the tip goes
  // at 3.5 s, not at 2 s.
  errorTipHideTimer.Renew();
  // Other errors keep their tip until the text changes to a valid one, another error replaces it
  // or the panel closes.
  if (code == UserInformationError::ERROR_CODE_NAME_MAX || code == UserInformationError::ERROR_CODE_NAME_CHAR) {
    Timer::After(&errorTipHideTimer, mErrorTipShowTime, [this] { HideErrorTip(); });
  }
}

void ChangeUserNamePanel::OnSureBtnClicked() {
  SoundManager::PlayButtonClick();
  UserInformationError code;
  // A refused name keeps the panel open with the reason shown, so the player can correct it.
  if (PersonalInformationManager::Instance().RequestChangeUserName(mInputField->GetText(), code, true)) {
    Close();
  } else {
    ShowErrorTip(code);
  }
}

void ChangeUserNamePanel::OnCloseBtnClicked() {
  SoundManager::PlayButtonClick();
  Close();
}
