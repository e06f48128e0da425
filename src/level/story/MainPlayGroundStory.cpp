/*
 * Runs a story level over a dimmed picture of the current decoration scene. Once the interface is
 * ready, either the intro or the tutorial comes up, and a dismissed intro passes on to the
 * tutorial. StartGame brings in the view and makes pauses count; the level then ends through
 * OnClickBack, or through ShowGameWin and HandOver. An open decoration screen underneath gives up
 * its raycasts during the level and gets them back in OnClose.
 */
#include "level/story/MainPlayGroundStory.h"

#include "home/decoration/DStoryLocal.h"
#include "home/decoration/DecorationManager.h"
#include "home/decoration/DecorationUI.h"
#include "level/screen/MainPlayGroundMenu.h"
#include "level/story/StoryViews.h"
#include "profile/language/MultiLanguageManager.h"
#include "puzzle/play/GameManager.h"
#include "puzzle/story/StoryPuzzleManager.h"
#include "resources/sound/AudioMgr.h"
#include "resources/sound/SoundManager.h"
#include "save/DUser.h"
#include "services/analytics/events/GameDataStatistics.h"
#include "ui/UGUIExtensions.h"
#include "ui/guide/BtnGuideUI.h"
#include "ui/guide/TutorialManager.h"
#include "ui/kit/Kit.h"

REGISTER_PANEL(MainPlayGroundStory, PanelLayer::Game);
PANEL_BACK_KEY(MainPlayGroundStory, PassedOn, "the story's level screen leaves by its back button only");

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 slider{95, -2};
  /// The intro's arrow, under the slider, and its tip and button, from the middle of the screen.
  Vec2 introArrow{0, 30};
  Vec2 introText{0, 260};
  Vec2 introButton{0, 20};
} kPlaces;

constexpr Seconds kGuideDelay = 0.5s;
constexpr float kIntroAlpha = 0.6f;
constexpr int kGuideOrder = 3000;

DecorationUI* OpenDecorationUI() {
  // A panel can exist without being open, so both are checked; callers take null to mean that
  // there is no decoration screen to update.
  auto* screen = UI().GetPanel<DecorationUI>();
  return screen && screen->IsOpen() ? screen : nullptr;
}

void MuteMusic() {
  SoundManager::StopBgMusic();
  AudioMgr::Instance().SetMusicVolume(0);
}

}  // namespace

void MainPlayGroundStory::Build() {
  // The place being restored lies behind the level, dimmed.
  backdrop_ = &Add<Image>("backdrop", "", ImageMode::Cover);
  backdrop_->Stretch().SetColor(Color{0.6f, 0.6f, 0.65f});
  // The backdrop is added before the base builds its parts, and this order keeps it behind them.
  ModePlayGround::Build();
  // Under the bar, with the item's icon on the point that the collectibles fly to.
  CollectItemPoint().At(-80, MainPlayGroundMenu::kLineY);
  slider_ = &CollectItemPoint().Add<StoryPuzzleCollectSlider>("collect_slider");
  slider_->SetPosition(kPlaces.slider);
}

void MainPlayGroundStory::LayoutPanel() {
  ModePlayGround::LayoutPanel();
  const Insets own = GetInsets();
  // The panel's own insets are undone by their negatives: with 40 at the top and 90 at the bottom,
  // the backdrop gets -40 and -90 and reaches that much further out. They are read after the base
  // layout, so that they are current.
  backdrop_->SetInsets({-own.left, -own.right, -own.top, -own.bottom});
}

void MainPlayGroundStory::OnOpen(const PanelData&) { MuteMusic(); }

// Whatever had the focus in the meantime may have started music, so the mute is applied again.
void MainPlayGroundStory::OnRefocus(const PanelData&) { MuteMusic(); }

void MainPlayGroundStory::OnClose(const PanelData&) {
  DropIntro();
  // Back on the place, which is silent however the player came to it; its closing gives the music back.
  if (DecorationUI* screen = OpenDecorationUI()) return screen->SetBlockRaycasts(true);
  // With no decoration screen open, both halves of MuteMusic are undone: the volume returns to the
  // player's setting, then the music starts.
  AudioMgr::Instance().SetMusicVolume(static_cast<float>(DUser::Instance().SettingMusic()));
  SoundManager::PlayBgMusic();
}

void MainPlayGroundStory::OnEnable() {
  const StoryScene* scene = DecorationManager::Instance().CurrentScene();
  // Chosen at each enabling, as the scene can differ between visits; without a current scene the
  // id falls back to 0.
  backdrop_->SetPicture(DecorationManager::GetScenePart(scene ? scene->Id() : 0, "bg", false));
  ModePlayGround::OnEnable();
  isGameStart_ = false;
}

bool MainPlayGroundStory::CountsPause() const {
  return isGameStart_ && GameManager::Instance().CurPlayManager() &&
         GameManager::Instance().CurGamePlayType() == GamePlayType::Story;
}

LetterContainerBase& MainPlayGroundStory::AddWheel(Node& parent) {
  return parent.Add<UISpeltContainerStory>("wheel", *this);
}

UIGridContainerBase& MainPlayGroundStory::AddGrid(Node& parent, Node& topNode, Node& bottomNode) {
  return parent.Add<UIGridContainerStory>("grid", topNode, bottomNode);
}

void MainPlayGroundStory::StartGame() {
  ModePlayGround::StartGame();
  // OnAnimUIViewShowStart is empty in this class, so the view is brought in here, after the base
  // has started the game.
  ShowView();
  isGameStart_ = true;
  if (DecorationUI* screen = OpenDecorationUI()) screen->SetBlockRaycasts(false);
}

void MainPlayGroundStory::OnUIInitComplete() {
  ResumeUIClick();
  if (DStoryLocal::LoadCanShowStoryLevelIntro()) return ShowIntro();
  TryBeginTutorial();
}

void MainPlayGroundStory::TryBeginTutorial() {
  if (!TutorialManager::CanShowGuide()) return;
  // Tied to the enabled time, so a level closed within the half second starts no guide.
  Timer::After(WhileEnabled(), kGuideDelay,
               [this] { TutorialManager::Instance().BeginGuide(LetterContainer(), GetSpeltDisplay()); });
}

// The level looks unlike the others and counts pieces of the item: before the first one, it says so.

void MainPlayGroundStory::ShowIntro() {
  showingIntro_ = true;
  SetForceNoTouchLetterContainer(true);
  // Raises the point, and with it the slider as its child, to the top layer for as long as the
  // intro lasts; DropIntro removes this sorting again.
  CollectItemPoint().SetSorting(NameOf(PanelLayer::Top), kGuideOrder);
  UI().ShowPanel<BtnGuideUI>(
      BtnGuideUIArgs{.owner = WhileEnabled(),
                     .getArrowPos = [this] { return slider_->WorldPosition() + kPlaces.introArrow; },
                     .arrowDir = {0, 1},
                     .alpha = kIntroAlpha,
                     .textPos = kPlaces.introText,
                     .textKey = "story_level_intro",
                     .btnPos = kPlaces.introButton,
                     .onBtn = [this] { EndIntro(); },
                     .showBgBtn = true,
                     .onBgBtn = [this] { EndIntro(); }});
}

void MainPlayGroundStory::EndIntro() {
  // The button and the background both lead here, so a second tap finds the flag cleared and does
  // not begin the tutorial twice.
  if (!showingIntro_) return;
  // Saved here and not in DropIntro, so an intro cut short by closing the level is not recorded as
  // shown.
  DStoryLocal::SaveShowStoryLevelIntro();
  DropIntro();
  TryBeginTutorial();
}

void MainPlayGroundStory::DropIntro() {
  // Testing and clearing the flag in one step lets OnClose call this with no intro up, and keeps
  // the teardown to once per intro.
  if (!std::exchange(showingIntro_, false)) return;
  UI().HidePanel<BtnGuideUI>();
  SortingLayerExtension::RemoveCanvasSortingLayer(CollectItemPoint());
  SetForceNoTouchLetterContainer(false);
}

void MainPlayGroundStory::PlayCollectArrive() {
  Node& point = CollectItemPoint();
  // An arrival during a running punch is dropped, so a quick series does not restart it. Otherwise
  // the scale goes back to 1 first, so that no remainder of an earlier punch is carried along.
  if (auto* animator = point.Get<Animator>(); animator && animator->Current("collet_item").IsPlaying()) return;
  point.SetScale(1);
  PlayClip(point, "collet_item");
}

void MainPlayGroundStory::ShowGameWin() {
  // Clicks go off before the view hides, so that nothing can be pressed on the way out;
  // OnUIInitComplete turns them on again.
  DisableUIClick();
  isGameStart_ = false;
  HideAnim([this] { HandOver(); });
}

void MainPlayGroundStory::HandOver() {
  Close();
  StoryItem* item = DecorationManager::Instance().SelectedItem();
  // An unfinished item leads to its next level, a complete one is announced by an event, and with
  // no item selected closing is all that happens.
  if (item && !item->IsComplete()) {
    // The next level opens this screen anew, once this visit has closed.
    Timer::EndOfFrame(&DecorationManager::Instance(), [id = item->Id()] {
      // The timer belongs to the decoration manager because this screen is closed by now, and the
      // lambda keeps just the item's id. The game starts only if the item's level could be
      // entered.
      if (StoryPuzzleManager::Instance().EnterStoryItemMiniGame(id))
        GameManager::Instance().OnGameStart(GamePlayType::Story);
    });
    return;
  }
  if (item) EventCenter::Send(DecorationEvent::OnItemMiniGameComplete, item);
}

void MainPlayGroundStory::OnClickBack() {
  // Cleared before the leave is recorded, so a pause arriving while the screen closes is not
  // counted as a second one.
  isGameStart_ = false;
  Word::GameDataStatistics::Instance().LeaveGame(
      GameManager::Instance().CurLevel(), MultiLanguageManager::Instance().GetCurLanguageType(), GamePlayType::Story);
  Close();
  if (DecorationUI* screen = OpenDecorationUI()) screen->PlayShowUI(false);
}
