#include "level/story/MainPlayGroundStory.h"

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
#include "ui/guide/TutorialManager.h"
#include "ui/kit/Kit.h"

REGISTER_PANEL(MainPlayGroundStory, PanelLayer::Game);

namespace {

/// Where its parts stand, from their anchors.
constexpr struct { Vec2 slider{95, -2}; } kPlaces;

constexpr Seconds kGuideDelay = 0.5s;

DecorationUI* OpenDecorationUI() {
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
  ModePlayGround::Build();
  // Under the bar, with the item's icon on the point that the collectibles fly to.
  CollectItemPoint().At(-80, MainPlayGroundMenu::kLineY);
  slider_ = &CollectItemPoint().Add<StoryPuzzleCollectSlider>("collect_slider");
  slider_->SetPosition(kPlaces.slider);
}

void MainPlayGroundStory::LayoutPanel() {
  ModePlayGround::LayoutPanel();
  const Insets own = GetInsets();
  backdrop_->SetInsets({-own.left, -own.right, -own.top, -own.bottom});
}

void MainPlayGroundStory::OnOpen(const PanelData&) { MuteMusic(); }

void MainPlayGroundStory::OnRefocus(const PanelData&) { MuteMusic(); }

void MainPlayGroundStory::OnClose(const PanelData&) {
  if (DecorationUI* screen = OpenDecorationUI()) screen->SetBlockRaycasts(true);
  AudioMgr::Instance().SetMusicVolume(static_cast<float>(DUser::Instance().SettingMusic()));
  SoundManager::PlayBgMusic();
}

void MainPlayGroundStory::OnEnable() {
  const StoryScene* scene = DecorationManager::Instance().CurrentScene();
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
  ShowView();
  isGameStart_ = true;
  if (DecorationUI* screen = OpenDecorationUI()) screen->SetBlockRaycasts(false);
}

void MainPlayGroundStory::OnUIInitComplete() {
  ResumeUIClick();
  if (!TutorialManager::CanShowGuide()) return;
  Timer::After(WhileEnabled(), kGuideDelay,
               [this] { TutorialManager::Instance().BeginGuide(LetterContainer(), GetSpeltDisplay()); });
}

void MainPlayGroundStory::PlayCollectArrive() {
  Node& point = CollectItemPoint();
  if (auto* animator = point.Get<Animator>(); animator && animator->Current("collet_item").IsPlaying()) return;
  point.SetScale(1);
  PlayClip(point, "collet_item");
}

void MainPlayGroundStory::ShowGameWin() {
  DisableUIClick();
  isGameStart_ = false;
  HideAnim([this] { HandOver(); });
}

void MainPlayGroundStory::HandOver() {
  Close();
  StoryItem* item = DecorationManager::Instance().SelectedItem();
  if (item && !item->IsComplete()) {
    // The next level opens this screen anew, once this visit has closed.
    Timer::EndOfFrame(&DecorationManager::Instance(), [id = item->Id()] {
      StoryPuzzleManager::Instance().EnterStoryItemMiniGame(id);
      GameManager::Instance().OnGameStart(GamePlayType::Story);
    });
    return;
  }
  if (item) EventCenter::Send(DecorationEvent::OnItemMiniGameComplete, item);
}

void MainPlayGroundStory::OnClickBack() {
  isGameStart_ = false;
  Word::GameDataStatistics::Instance().LeaveGame(
      GameManager::Instance().CurLevel(), MultiLanguageManager::Instance().GetCurLanguageType(), GamePlayType::Story);
  Close();
  if (DecorationUI* screen = OpenDecorationUI()) screen->PlayShowUI(false);
}
