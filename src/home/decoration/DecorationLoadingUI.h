#pragma once

#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Shape.h"

#include "engine/Timer.h"
#include "ui/panel/UIPanel.h"

class DownloadHelper;
class UICloud;
namespace engine {
class Image;
class Label;
}  // namespace engine
namespace kit {
class Bar;
}

/// What the loading and the new-area pop-ups share: a loading view with the scene's picture and a bar, and a guide view
/// that presents the scene.
class DecorationPopupBase : public UIPanel {
 public:
  float GetBottomHeight() const override { return 0; }

 protected:
  void Build() override;
  /// Leaves, as both close buttons do.
  void Leave();
  virtual void OnGuideButtonClick() {}
  virtual void OnGuideCloseClick() { Leave(); }

  Node *loadingPanel_ = nullptr, *guidePanel_ = nullptr, *loadingCloseBtn_ = nullptr, *guideCloseBtn_ = nullptr;
  Node* guideBtn_ = nullptr;
  Image *loadingIcon_ = nullptr, *guideIcon_ = nullptr;
  Label *loadingText_ = nullptr, *guideText_ = nullptr;
  kit::Bar* progressBar_ = nullptr;
  DownloadHelper* downloadHelper_ = nullptr;
  UICloud* mCloud = nullptr;
};

/// Makes the current scene's resources ready, showing the download when there is one, and opens the decoration
/// screen.
class DecorationLoadingUI : public DecorationPopupBase {
 protected:
  void OnOpen(const PanelData& data) override;
  void OnClose(const PanelData& data) override;
  void OnEffectPanelHide(EffectPanel& effectPanel) override;
  void Update() override;

 private:
  void ShowLoadingView();
  void DownloadRes();
  void OnDownloadSucceeded();
  void OnDownloadFailed();
  void LoadRes();
  /// Copies the scene's clip to its local file, when it is still to be shown.
  void LoadVideo();
  void TryOpenStoryUI();
  void ShowRetryUI();
  void ShowProgress(float progress);

  bool videoFinish_ = false, sceneFinish_ = false;
  Timer loadingCloseBtnTimer_;
  bool isDownloading_ = false, isDownloadFailed_ = false;
  float downloadTime_ = 0;
  bool hidePanelShow_ = false;
};

/// Introduces the current scene, a new area, with its picture and title, and a button that enters it.
class DecorationNewAreaUI : public DecorationPopupBase {
 protected:
  void OnOpen(const PanelData& data) override;

 private:
  void OnGuideButtonClick() override;
  void OnGuideCloseClick() override;

  bool isGuide_ = false;
};
