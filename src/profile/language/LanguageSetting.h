#pragma once

#include "ui/panel/TiledBgUI.h"

class DownLoadCrossDataAsset;
class LanguageGridAdapter;
namespace kit {
class TextButton;
}

/// The settings' language screen: gets the chosen language's levels ready, switches to it, and leads back.
class LanguageSetting : public TiledBgUI {
 public:
  void OnInvokeNativeBackTrigger() override;

 protected:
  void Build() override;
  void OnOpen(const PanelData&) override;
  void OnClose(const PanelData&) override;
  void Update() override;

 private:
  /// The title and the button speak the selected language before it is applied.
  void SelectLanguage(const std::string& code);
  void FreshTextContain();
  void SaveLanguageChange();
  void OnLoadLanguageCrossData(const std::string& code);
  void CloseUI();

  DownLoadCrossDataAsset* downloadAsset_ = nullptr;
  LanguageGridAdapter* gridAdapter_ = nullptr;
  kit::TextButton* saveLanguageButton_ = nullptr;
  std::string currentSelectLanguage_;
};
