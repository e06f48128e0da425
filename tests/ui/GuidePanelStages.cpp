#include "home/HomePage.h"
#include "support/PanelStage.h"
#include "ui/guide/BtnGuideUI.h"
#include "ui/guide/GuidePanelTool.h"
#include "ui/panel/UIManager.h"

namespace {

/// What the guides point at: the home page's play button.
Node* PlayButton() {
  const HomePage* home = UI().GetPanel<HomePage>();
  return home ? home->Find("play") : nullptr;
}

/// A guide to a control of the home page, which its caller follows on.
UIPanel* GuideToPlay() {
  Node* play = PlayButton();
  auto* guide = UI().ShowPanel<GuidePanelTool>();
  if (!play || !guide) return nullptr;
  guide->Guide(play, {.owner = UI().GetPanel<HomePage>()->WhileOpen()});
  return guide;
}

/// An arrow to a control, with its text and button, which its caller closes once answered.
UIPanel* PointAtPlay() {
  const Weak<Node> target = PlayButton();
  if (!target) return nullptr;
  return UI().ShowPanel<BtnGuideUI>(
      BtnGuideUIArgs{.owner = UI().GetPanel<HomePage>()->WhileOpen(),
                     .getArrowPos = [target] { return target ? target->WorldPosition() : Vec2{}; },
                     .arrowDir = {0, -1},
                     .textKey = "bonus_word_guide",
                     .onBtn = [] { UI().HidePanel<BtnGuideUI>(); }});
}

}  // namespace

PANEL_STAGE(GuidePanelTool, {.Open = GuideToPlay});
PANEL_STAGE(BtnGuideUI, {.Open = PointAtPlay});
