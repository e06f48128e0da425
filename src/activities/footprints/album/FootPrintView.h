#pragma once

#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "ui/panel/UIPanel.h"

class FootPrintCountryListAdapter;
class FootPrintGridAdapter;

/// The album's own screen, with a list of countries that slides out at its side.
class FootPrintView : public UIPanel {
 public:
  /// Opens it behind a passing of clouds.
  static void OpenThroughClouds();

  bool IsBaseUI() const override { return true; }
  float GetBottomHeight() const override { return 0; }
  void OnInvokeNativeBackTrigger() override;

 private:
  void Build() override;
  void BuildCountryList();
  void AddClips();
  void OnOpen(const PanelData& data) override;
  void DoHideTween(PanelTween) override { PlayViewAnimatorHide(); }
  void OnOpenBtnClicked();
  void OnCloseBtnClicked();

  Node* topBar_ = nullptr;
  Label* collected_ = nullptr;
  FootPrintGridAdapter* album_ = nullptr;
  /// The country list with the mask under it; active only while it is out.
  Node* countries_ = nullptr;
  Node *mask_ = nullptr, *drawer_ = nullptr;
  FootPrintCountryListAdapter* countryList_ = nullptr;
  /// False while the list is still sliding.
  bool canCloseList_ = false;
};
