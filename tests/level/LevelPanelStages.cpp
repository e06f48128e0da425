#include "level/complete/GameWinPanelV3.h"
#include "level/daily/DailyCalendarPanel.h"
#include "level/daily/MainPlayGroundDailyV2.h"
#include "level/screen/GameView.h"
#include "level/screen/MainPlayGround.h"
#include "puzzle/RulesFixture.h"
#include "puzzle/daily/DailyPuzzleManager.h"
#include "save/DGuide.h"
#include "support/Frames.h"
#include "support/LocalClock.h"
#include "support/PanelStage.h"
#include "support/RemoteValues.h"
#include "support/TopLevel.h"
#include "ui/panel/UIManager.h"

namespace {

/// The level screens open from the home page, past the first level's tutorial.
struct Levels : RulesFixture {
  using RulesFixture::Enter;
  using RulesFixture::Finish;

  static void OnScreen(int level) {
    DGuide::Instance().SetProgress(DGuide::FinalProgressStep);
    SetTopLevel(level);
    Game().SetViewFactory(GameViewBase::Create);
  }
};

template <class T>
T* RunUntilShown(Seconds limit) {
  for (Seconds run{}; run < limit && !UI().IsPanelShow<T>(); run += 0.1s) RunFrames(0.1s);
  return UI().GetPanel<T>();
}

UIPanel* OpenLevel(int level) {
  Levels::OnScreen(level);
  Levels::Enter();
  return RunUntilShown<MainPlayGround>(2s);
}

/// The normal screen opens the win screen once the last word has landed; not at the end of a group of levels, where
/// the group's box and its pop-ups come first.
UIPanel* WinLevel() {
  if (!OpenLevel(42)) return nullptr;
  RunFrames(1s);
  Levels::Finish();
  return RunUntilShown<GameWinPanelV3>(5s);
}

/// Today's daily level, played from the calendar that the home page's button opens, its first guide seen.
UIPanel* OpenDailyLevel() {
  Levels::OnScreen(40);
  UseRemoteValues(R"({"DailyPuzzleV2": {"daily_puzzle_switch": true}})");
  DailyPuzzleManager& daily = DailyPuzzleManager::Instance();
  daily.Init();
  daily.SetUnlockGuide2(true);
  UI().ShowPanel<DailyCalendarPanel>(DailyCalendarOpen{false, DateTime::Now()});
  RunFrames(1s);
  daily.TryEnterLevel(DateTime::Today());
  return RunUntilShown<MainPlayGroundDailyV2>(2s);
}

}  // namespace

PANEL_STAGE(MainPlayGround, {.Open = [] { return OpenLevel(40); }, .ComingIn = 2s});
// Its next button comes last.
PANEL_STAGE(GameWinPanelV3, {.Open = WinLevel, .ComingIn = 5s});
// The daily season of the built-in values is under way.
PANEL_STAGE(MainPlayGroundDailyV2, {.BeforeStart = [] { SetLocalTime(DateTime(2022, 10, 10, 15, 0)); },
                                    .Open = OpenDailyLevel,
                                    .ComingIn = 2s});
