#pragma once

#include "engine/Timer.h"
#include "profile/profile/UserInformationError.h"
#include "ui/panel/UIPanel.h"

namespace engine {
class Label;
class TextField;
}  // namespace engine

/// The name dialog. Each keystroke is judged by the name rules: a too long name cannot be typed, a blank one is
/// emptied, and the tip says what is wrong. Confirming stores the name as typed.
class ChangeUserNamePanel : public UIPanel {
 public:
  static constexpr Seconds mErrorTipShowTime = 2s;

 protected:
  void Build() override;
  void OnOpen(const PanelData&) override;
  void OnClose(const PanelData&) override;

 private:
  void InitUserName();
  void UpdateUserName(const std::string& name);
  void OpenKeyboard();
  void OnInputValueChange(const std::string& text);
  void OnSureBtnClicked();
  void OnCloseBtnClicked();
  void ShowErrorTip(UserInformationError code);
  void HideErrorTip();

  engine::TextField* mInputField = nullptr;
  engine::Label* mErrorTip = nullptr;
  std::string lastShowUserName;
  Owner errorTipHideTimer;
};
