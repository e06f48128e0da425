// The butterflies of the levels, a feature without a schedule that FuncManager holds. Their pop-ups are given the
// level's screen.
#include "activities/butterfly/ButterFlyIds.h"
#include "activities/butterfly/ButterFlyInfo.h"
#include "activities/butterfly/ButterFlyInfoPop.h"
#include "activities/butterfly/ButterFlyLevelScreen.h"
#include "activities/butterfly/ButterFlyManager.h"
#include "activities/butterfly/UIButterFlyBox.h"
#include "activities/butterfly/UIButterFlyGrid.h"
#include "activities/core/ActivityFeature.h"
#include "core/PopIdDef.h"
#include "engine/Timer.h"
#include "level/grid/UILetterGrid.h"
#include "level/screen/MainPlayGround.h"
#include "ui/panel/UIManager.h"

namespace {

// Shared ownership keeps the butterfly alive while a caller works with it. Null without the
// manager or without a butterfly.
std::shared_ptr<ButterFlyInfo> FirstButterFly() {
  ButterFlyManager* manager = ButterFlyManager::Get();
  return manager ? manager->FirstButterFly() : nullptr;
}

bool CanGuideGrid(Node&) {
  ButterFlyManager* manager = ButterFlyManager::Get();
  const auto butterFly = FirstButterFly();
  // IsValid is asked here and again in GuideGrid, because the butterfly can change between the
  // check and the guide.
  return manager && butterFly && manager->NeedGuideButterFly() && butterFly->IsValid();
}

void GuideGrid(Node& level) {
  // Clicks are resumed before anything is checked, so the level does not stay blocked when the
  // butterfly has gone.
  static_cast<MainPlayGround&>(level).ResumeUIClick();
  if (const auto butterFly = FirstButterFly(); butterFly && butterFly->IsValid())
    butterFly->ButterFlyGrid->TryGuideSelf();
}

bool CanGuideBox(Node& level) {
  ButterFlyManager* manager = ButterFlyManager::Get();
  // The widget is part of the condition, since the guide is run by the box on the level screen.
  return manager && manager->ButterFlyBoxInfo() && manager->NeedGuideButterFlyBox() &&
         ButterFlyLevelScreen::Box(&static_cast<MainPlayGround&>(level));
}

void GuideBox(Node& level) {
  auto& screen = static_cast<MainPlayGround&>(level);
  // The delay ends with the screen being enabled, which keeps the captured reference usable. The
  // widget is looked up afresh, as it may have gone within the half second.
  Timer::After(screen.WhileEnabled(), 0.5s, [&screen] {
    if (UIButterFlyBox* box = ButterFlyLevelScreen::Box(&screen)) box->TryGuideSelf();
  });
}

bool CanShowInfo(Node&) {
  const auto butterFly = FirstButterFly();
  // The manager needs no check of its own here: a butterfly can only have come from an existing
  // one. CanShowPlane relies on the same.
  return butterFly && ButterFlyManager::Get()->GetIfShowButterFlyInfo(butterFly->ButterFlyId);
}

bool CanShowPlane(Node&) {
  const auto butterFly = FirstButterFly();
  return butterFly && ButterFlyManager::Get()->GetIfShowButterFlyPlaneGuidePop(*butterFly);
}

/// 0 while the feature is not registered.
int CollectedOfQuality(int quality) {
  const ButterFlyManager* butterflies = ButterFlyManager::Get();
  return butterflies ? butterflies->GetButterFlyCollectNumByQuality(quality) : 0;
}

}  // namespace

// Each hook asks for the manager when it is called instead of keeping a pointer, so it yields null
// or does nothing while there is none. Every entry of LevelPops pairs a pop id with its condition
// and the action to run.
REGISTER_ACTIVITY(
    ButterFly, .Func = ActivityFeature::Make<ButterFlyManager>,
    .LevelPops = {{PopIdDef::GuideButterFlyGrid, CanGuideGrid, GuideGrid},
                  {PopIdDef::GuideButterFlyBox, CanGuideBox, GuideBox},
                  {PopIdDef::ButterFlyInfoPop, CanShowInfo,
                   [](Node&) { UI().ShowPanel<ButterFlyInfoPop>(FirstButterFly()); }},
                  {PopIdDef::ButterFlyPlanePop, CanShowPlane,
                   [](Node&) { UI().ShowPanel<ButterFlyPlanePop>(FirstButterFly()); }}},
    .GridItemSlot = 10, .GridItems = []() -> IGridItemDataEvent* { return ButterFlyManager::Get(); },
    .DataModuleSlot = 60, .DataModule = []() -> ILocalDataModule* { return ButterFlyManager::Get(); },
    .NarrowHint =
        [](std::vector<LetterDataBase*>& targets) {
          // Hints and planes share one rule: the manager edits the list of candidates in place,
          // and without a manager the list stays as it was.
          if (ButterFlyManager* butterflies = ButterFlyManager::Get())
            butterflies->GetTheEndLetterIfButterFly4HintUse(targets);
        },
    .NarrowPlane =
        [](std::vector<UILetterGridBase*>& cells) {
          if (ButterFlyManager* butterflies = ButterFlyManager::Get())
            butterflies->GetTheEndLetterIfButterFly4HintUse(cells);
        },
    .OfferPlane =
        [](UILetterGridBase& cell, Node& button) {
          // The same button can be offered more than once, so the component is added only if it is
          // not there yet.
          if (cell.GetLetterState() == LetterState::IS_BUTTERFLY && !button.Get<ButterFlyTopCheck>())
            button.AddComponent<ButterFlyTopCheck>();
        },
    .ResetLevel =
        [] {
          if (ButterFlyManager* butterflies = ButterFlyManager::Get()) butterflies->ClearButterFlyLetterInfos();
        },
    .LevelScreen = ButterFlyLevelScreen::Hooks(),
    .Outside = {.ProfileCounts = {{"bf_quality_common", [] { return CollectedOfQuality(1); }},
                                  {"bf_quality_rare", [] { return CollectedOfQuality(2); }},
                                  {"bf_quality_lengendary", [] { return CollectedOfQuality(3); }}}});
