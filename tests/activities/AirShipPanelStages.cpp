#include <gtest/gtest.h>

#include "activities/airship/AcAirShipManager.h"
#include "activities/airship/AirShipAniPop.h"
#include "level/screen/GameView.h"
#include "level/screen/MainPlayGround.h"
#include "profile/settings/GameSetting.h"
#include "profile/settings/Quit.h"
#include "puzzle/play/GameManager.h"
#include "save/DGuide.h"
#include "support/Frames.h"
#include "support/PanelStage.h"
#include "support/TopLevel.h"
#include "ui/panel/UIManager.h"

namespace {

/// The airship's flight over a level just begun, with coins over all its words.
UIPanel* FlyOverLevel() {
  DGuide::Instance().SetProgress(DGuide::FinalProgressStep);
  SetTopLevel(40);
  GameManager::Instance().SetViewFactory(GameViewBase::Create);
  if (!GameManager::Instance().OnGameStart(GamePlayType::Normal)) return nullptr;
  RunFrames(2s);
  AcAirShipManager::Instance().AniDebugging();
  return UI().GetPanel<AirShipAniPop>();
}

}  // namespace

// The level's screen below takes the key, and opens nothing while the flight plays over it.
PANEL_STAGE(AirShipAniPop, {.Open = FlyOverLevel, .ComingIn = 0.5s, .ExpectAfterKey = [] {
                              EXPECT_TRUE(UI().IsPanelShow<MainPlayGround>());
                              EXPECT_FALSE(UI().IsPanelShow<GameSetting>());
                              EXPECT_FALSE(UI().GetPanel<Quit>());
                            }});
