#pragma once

#include "profile/language/LanguageChoices.h"

/// The launch screen's question: the device's language, a recommended one, the full list, and a button to play. A
/// device language that we have no levels for is not offered; English stands in its place.
class FirstLanguageChoice : public Node {
 public:
  /// With true when the full list opens, and false when it closes.
  Signal<bool> OnListToggled;
  /// The language is in force and its levels are loaded.
  Signal<> OnChosen;

 protected:
  void Build() override;
  void Update() override;

 private:
  LanguageOption& AddOption(std::string name, const std::string& code);
  /// The title and the button speak the selected language before it is applied.
  void SelectLanguage(const std::string& code);
  void OnAllLanguageOpenBtnClick();
  void OSACloseEvnet();
  void SaveLanguageChange();
  void OnLoadLanguageCrossData(const std::string& code);

  DownLoadCrossDataAsset* downloadAsset_ = nullptr;
  Node* selectLanguagePanel_ = nullptr;
  LanguageChoiceListAdapter* choiceList_ = nullptr;
  std::vector<LanguageOption*> options_;
  Label* textTitle_ = nullptr;
  kit::TextButton* saveLanguageButton_ = nullptr;
  kit::TextButton* allLanguagesButton_ = nullptr;
  std::string defaultLanguage_;
  std::string currentSelectLanguage_;
};
