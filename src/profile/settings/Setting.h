#pragma once

#include "ui/panel/TiledBgUI.h"

class SettingToggle;
namespace engine {
class Label;
}
namespace kit {
class TextButton;
}

/// The home page's settings: the switches, the language, support and the legal pages.
class Setting : public TiledBgUI {
 protected:
  void Build() override;
  void OnOpen(const PanelData&) override;

 private:
  void BuildLinks(Node& body);
  void LayOutToggles();
  void OnLanguageClick();
  void BuildSignInRows(Node& body);
  void RefreshFaceBookRow();
  void RefreshAppleRow();
  void OnFaceBookClick();
  void OnAppleClick();

  Node* centerLayoutGroup_ = nullptr;
  std::vector<SettingToggle*> centerSettingToggles_;
  kit::TextButton* languageSettingButton_ = nullptr;
  kit::TextButton *faceBookButton_ = nullptr, *appleButton_ = nullptr;
  /// Under the Facebook row, while the backup has stopped.
  engine::Label* backupStopped_ = nullptr;
  /// The other platform's rows, which stay hidden.
  Node* iosButtons_ = nullptr;
};
