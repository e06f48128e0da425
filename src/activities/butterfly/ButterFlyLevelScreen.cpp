#include "activities/butterfly/ButterFlyLevelScreen.h"

#include "activities/butterfly/ButterFlyInfoPop.h"
#include "activities/butterfly/UIButterFlyBox.h"
#include "level/screen/MainPlayGround.h"
#include "ui/UGUIExtensions.h"
#include "ui/panel/UIManager.h"

namespace {

constexpr std::string_view kLayerName = "butterfly_layer", kBoxName = "butterfly_box";

void Build(MainPlayGround& screen) {
  screen.Add(std::string(kLayerName)).SetSorting(NameOf(PanelLayer::Game), OrderInLayerConstent::Default_MenuNode + 1);
  screen.Places().leftActivity->Add<UIButterFlyBox>(std::string(kBoxName));
}

void Show(MainPlayGround& screen) {
  if (UIButterFlyBox* box = ButterFlyLevelScreen::Box(&screen)) box->CheckVisible(false);
}

void Hide(MainPlayGround& screen) {
  if (UIButterFlyBox* box = ButterFlyLevelScreen::Box(&screen)) box->TryCloseButterFlyBoxGuide();
  // The free planes fly to this screen: their pop-up goes with it, and they are offered again at the next chance.
  UI().HidePanel<ButterFlyPlanePop>();
}

}  // namespace

namespace ButterFlyLevelScreen {

LevelScreenHooks Hooks() { return {.Build = Build, .Show = Show, .Hide = Hide}; }

Node* Layer(MainPlayGround* screen) {
  if (!screen) return nullptr;
  // A child of the screen itself, so only its children are looked at.
  for (Node* child : screen->Children())
    if (child->Name() == kLayerName) return child;
  return nullptr;
}

UIButterFlyBox* Box(MainPlayGround* screen) {
  Node* place = screen ? screen->Places().leftActivity : nullptr;
  return place ? place->Find<UIButterFlyBox>(kBoxName) : nullptr;
}

}  // namespace ButterFlyLevelScreen
