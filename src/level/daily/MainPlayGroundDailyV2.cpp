/*
 * Runs the screen of a daily level on top of ModePlayGround, overriding its hooks for the wheel,
 * the grid, the end of UI set-up and the win. Once the UI is ready, control passes from
 * TryGuideAndPop through TryPop and the pop-up node to the guide, which locks the wheel while it
 * is up. A win or the back button leads to the calendar, and the settings' home event leads to
 * HomePage. The day being played is not stored here: the count and the calendar both ask
 * DailyPuzzleManager for it.
 */
#include "level/daily/MainPlayGroundDailyV2.h"

#include "ads/AdSources.h"
#include "ads/GameAdManager.h"
#include "core/EventCenter.h"
#include "core/PopIdDef.h"
#include "engine/Timer.h"
#include "home/HomePage.h"
#include "level/daily/DailyCalendarPanel.h"
#include "level/daily/DailyPlayViews.h"
#include "level/grid/UILetterGrid.h"
#include "level/guide/MainPalyGroundGuide.h"
#include "level/screen/MainPlayGroundMenu.h"
#include "profile/settings/GameSetting.h"
#include "puzzle/daily/DailyPuzzleManager.h"
#include "puzzle/play/GameManager.h"
#include "resources/sound/SoundManager.h"
#include "save/DPlayData.h"
#include "ui/kit/Kit.h"
#include "ui/popups/PopOperationManager.h"

REGISTER_PANEL(MainPlayGroundDailyV2, PanelLayer::Game);

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 sun{-34, 0};
  Vec2 count{36, 0};
} kPlaces;

constexpr Seconds kWinDelayAfterAd = 0.7s, kHomeDelay = 0.1s;
constexpr float kButtonSize = 70, kButtonX = 51;

DailyPuzzleManager& Manager() { return DailyPuzzleManager::Instance(); }

}  // namespace

void MainPlayGroundDailyV2::Build() {
  ModePlayGround::Build();
  Node& bar = MenuNode();
  kit::IconButton(
      bar, "settings", "Kit/gear", [this] { OnBtnSetting(); }, kButtonSize)
      .At(Align::Right, -kButtonX, MainPlayGroundMenu::kLineY);
  Node& point = CollectItemPoint();
  kit::Icon(point, "sun", "UIImage/dailypuzzle/sun", 60).SetPosition(kPlaces.sun);
  mTextCount = &kit::Text(point, "count", "0", kit::Light(36), 90);
  mTextCount->SetPosition(kPlaces.count);
  mGuide = &Add<MainPalyGroundGuide>("guide");
}

LetterContainerBase& MainPlayGroundDailyV2::AddWheel(Node& parent) {
  return parent.Add<UISpeltContainerDailyV2>("wheel", *this);
}

UIGridContainerBase& MainPlayGroundDailyV2::AddGrid(Node& parent, Node& topNode, Node& bottomNode) {
  return parent.Add<UIGridContainerDailyV2>("grid", topNode, bottomNode);
}

void MainPlayGroundDailyV2::OnEnable() {
  UI().HidePanel<HomePage>();
  ModePlayGround::OnEnable();
  RefreshCollectItems();
  // Tied to WhileEnabled, because OnEnable adds these listeners again each time the screen is
  // enabled.
  EventCenter::AddListener(EventKeys::RefreshDailyV2CollectText, WhileEnabled(), [this] { RefreshCollectItems(); });
  EventCenter::AddListener(EventKeys::EventGameSettingGoHome, WhileEnabled(), [this] {
    LogLeave();
    ShowHome();
  });
}

void MainPlayGroundDailyV2::OnDisable() {
  ModePlayGround::OnDisable();
  PopOperationManager::Instance().ResetCurNodeData(PopNodeType::DialyPuzzlePlayV2);
}

void MainPlayGroundDailyV2::OnAnimUIViewShowEnd() {
  ModePlayGround::OnAnimUIViewShowEnd();
  SoundManager::PlayBgMusic();
}

void MainPlayGroundDailyV2::RefreshCollectItems() {
  // Counts for the day that was clicked, which need not be today; OpenCalendar hands on the same
  // day.
  mTextCount->SetText(std::to_string(Manager().GetLevelCollectItemCount(Manager().CurClickDateTime())));
}

// ---- Pop-ups

void MainPlayGroundDailyV2::TryGuideAndPop() {
  // The delay of zero takes TryPop out of the set-up call that leads here and leaves it to the
  // timer.
  Timer::After(WhileEnabled(), 0s, [this] { TryPop(); });
}

void MainPlayGroundDailyV2::TryPop() {
  // A level that was already solved when it was entered is on its way to the win.
  if (GameManager::Instance().CheckLevelComplete()) return;
  // Comes after the check on purpose: a level that is already solved returns above, and clicks are
  // not resumed here while it goes to its win.
  ResumeUIClick();
  PopOperationManager::Instance().OnEnterPopNode(PopNodeType::DialyPuzzlePlayV2, [this] { OnAddPopListener(); });
}

void MainPlayGroundDailyV2::OnAddPopListener() {
  PopOperationManager::Instance().AddListener(PopIdDef::DailyV2Guide2, WhileEnabled(), CanShowDailyGuide,
                                              [this] { ShowDailyGuide(); });
}

// True until the guide has been finished once, since ShowDailyGuide sets the flag in one of its
// callbacks; a guide that is cut short can therefore come again.
bool MainPlayGroundDailyV2::CanShowDailyGuide() { return Manager().IsDailyPuzzleOpen() && !Manager().UnlockGuide2(); }

void MainPlayGroundDailyV2::ShowDailyGuide() {
  // Locks the wheel for as long as the guide is up. The last callback given to ShowGuide undoes
  // it, so a new way of ending the guide has to reach that callback too.
  SetForceNoTouchLetterContainer(true);
  std::vector<Node*> images;
  IGameView* view = GameManager::Instance().CurGameView();
  // Without a current view the list stays empty and the guide is shown all the same, with no cell
  // backgrounds to work on.
  if (view) {
    for (UILetterGridBase* cell : view->GetAllUILetterGrids()) images.push_back(&cell->Bg());
  }
  // The tip names no word through the sun's cell: that would give an answer away before the first trace.
  mGuide->ShowGuide(
      std::move(images), "daily_play_guide", MainPalyGroundGuide::GuideTrans::DailyPuzzleV2, {},
      [] { Manager().SetUnlockGuide2(true); }, [this] { SetForceNoTouchLetterContainer(false); });
}

// ---- The ways out

void MainPlayGroundDailyV2::ShowGameWin() {
  DisableUIClick();
  // Each step starts from the callback of the one before: the hiding animation, then the ad, then
  // the timer, then the calendar. An ad that was shown adds 0.7 s before the calendar; otherwise
  // the delay is zero.
  HideAnim([this] {
    GameAdManager::Instance().ShowInterstitial(IntersAdSource::DailyPuzzleV2, [this](bool shown) {
      Timer::After(this, shown ? kWinDelayAfterAd : 0s, [this] { OpenCalendar(true); });
    });
  });
}

void MainPlayGroundDailyV2::OpenCalendar(bool isGameWinBack) {
  // The calendar is asked for before this screen closes, and the day is read while the level is
  // still the current one.
  UI().ShowPanel<DailyCalendarPanel>(DailyCalendarOpen{isGameWinBack, Manager().CurClickDateTime()});
  Close();
}

void MainPlayGroundDailyV2::OnCliclBack() {
  DisableUIClick();
  LogLeave();
  OpenCalendar(false);
}

bool MainPlayGroundDailyV2::AcceptNativeBackTrigger() {
  // The answer is false on every path, so the work of this method is its side effect, opening the
  // settings. That is skipped while another panel lies on this layer, once the level is solved,
  // and while the screen is not shown.
  if (DPlayData::Instance().TopLevel() == 1 || UI().GetPanelCountBaseOnLayer(Setting().Layer) > 0) return false;
  if (GameManager::Instance().CheckLevelComplete()) return false;
  if (BIsShown()) UI().ShowPanel<GameSetting>();
  return false;
}

void MainPlayGroundDailyV2::OnBtnSetting() { UI().ShowPanel<GameSetting>(); }

void MainPlayGroundDailyV2::ShowHome() {
  // The timer does not wait for the animation to end: 0.1 s after it starts, HomePage is shown and
  // this screen closes. OnEnable does the opposite and hides HomePage.
  HideAnim();
  Timer::After(WhileEnabled(), kHomeDelay, [this] {
    UI().ShowPanel<HomePage>();
    Close();
  });
}
