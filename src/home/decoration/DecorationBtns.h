#pragma once

#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Shape.h"

#include "ui/kit/Buttons.h"
#include "ui/panel/UIPanel.h"

class StoryScene;
namespace kit {
class Badge;
class Bar;
}  // namespace kit

/// The decoration's buttons: on the home page the current area with its progress, on the decoration screen the scene's
/// progress box; a new area that waits to be entered, or the end of the story. Owns the first-pass guide at its button.
class DecorationBtns : public Node {
 public:
  void SetNewAreaBtnListener(Action action) { onNewAreaBtn_ = std::move(action); }
  void SetAreaBtnListener(Action action) { onAreaBtn_ = std::move(action); }
  void SetBoxBtnListener(Action action) { onBoxBtn_ = std::move(action); }
  /// The area button, for the home page; else the progress box.
  void ShowAreaBtn(bool show) { showAreaBtn_ = show; }

  void RefreshView();
  void SetInteractable(bool b);
  void PlayArrvieBoxBtnAnim(Action complete);
  /// Points at the button with the tip placed at `tipTrans`.
  void ShowFirstPassGuide(Node& tipTrans);
  void TryFinishGuide();
  bool isFirstPassGuide() const { return isFirstPassGuide_; }

  /// The box's bar and text belong to the decoration screen.
  kit::Bar& BoxProgress() const { return *boxProgressBar_; }
  Node& BoxButton() const { return *boxBtn_; }

 protected:
  void Build() override;
  void OnEnable() override;

 private:
  void OnGuideComplete();
  Node& MakeButton(std::string name, Action onClick);

  Node *finishBtn_ = nullptr, *newAreaBtn_ = nullptr, *areaBtn_ = nullptr, *boxBtn_ = nullptr;
  Image *newAreaIcon_ = nullptr, *areaIcon_ = nullptr;
  Node *newAreaParticle_ = nullptr, *newAreaBtnRed_ = nullptr, *areaBtnRed_ = nullptr, *boxBtnRed_ = nullptr;
  kit::Bar *areaProgressBar_ = nullptr, *boxProgressBar_ = nullptr;
  Action onNewAreaBtn_, onAreaBtn_, onBoxBtn_;
  bool showAreaBtn_ = false;
  bool isFirstPassGuide_ = false;
  Node* firstPassGuideBtn_ = nullptr;
};

struct DecorationCompleteUIArgs {
  StoryScene* scene = nullptr;
  Action onClose;
};

/// A finished scene: its restored picture and what it became.
class DecorationCompleteUI : public UIPanel {
 public:
  float GetBottomHeight() const override { return 0; }

 protected:
  void Build() override;
  void OnOpen(const PanelData& data) override;

 private:
  void OnCloseBtn();

  Image* iconImg_ = nullptr;
  Label* explainText_ = nullptr;
  Label* titleText_ = nullptr;
  Action onClose_;
};
