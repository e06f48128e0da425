/*
 * Prepares the current scene's resources behind a cloud transition and then opens the decoration
 * screen, or introduces a new area and leads into it. The loading pop-up checks whether the
 * scene's assets exist, downloads them if not, then loads the clip and the scene; two flags hold
 * the hand-over back until both have ended. A failed download or an unusable scene leads to the
 * retry tips, which start the loading view again. Both pop-ups share one layout and read the scene
 * from the decoration manager, so the current scene must be chosen before they open.
 */
#include "home/decoration/DecorationLoadingUI.h"

#include "core/Tools.h"
#include "engine/Engine.h"
#include "home/HomePage.h"
#include "home/decoration/DStoryLocal.h"
#include "home/decoration/DecorationManager.h"
#include "home/decoration/DecorationUI.h"
#include "home/decoration/StorySceneVisual.h"
#include "platform/Paths.h"
#include "resources/background/BackGroundManager.h"
#include "resources/download/DownloadHelper.h"
#include "resources/sound/SoundManager.h"
#include "services/analytics/Logger.h"
#include "services/device/NetworkChecker.h"
#include "ui/kit/Kit.h"
#include "ui/loading/CloudTransitionPop.h"
#include "ui/loading/NoWifiTips.h"
#include "ui/panel/EffectPanel.h"

REGISTER_PANEL(DecorationLoadingUI, PanelLayer::PopFunc, PanelEffect::TiledBlack);
// The back key is refused for both pop-ups, which are left by their own buttons instead.
PANEL_BACK_KEY(DecorationLoadingUI, Refused, refusal::kOwnButtons);
PANEL_BACK_KEY(DecorationNewAreaUI, Refused, refusal::kOwnButtons);
REGISTER_PANEL(DecorationNewAreaUI, PanelLayer::PopFunc, PanelEffect::TiledBlack);

namespace {

/// Where its parts stand, from their anchors.
constexpr struct { Vec2 loadingClose{-70, -200}; } kPlaces;

// The close button stays hidden this long, so that a quick load never shows it.
constexpr Seconds kCloseButtonDelay = 5s;
constexpr Vec2 kPictureSize{560, 420};
constexpr float kFrameRise = 150;

DecorationManager& Manager() { return DecorationManager::Instance(); }

// Takes the parameters by value, so that the current scene's id can be added before they are moved
// into the log. A scene_id given by the caller would be overwritten.
void LogEvent(std::string_view name, Analysis::Params params = {}) {
  params["scene_id"] = Manager().sceneId();
  Analysis::Logger::Log(name, std::move(params), false, false, true);
}

StoryScene* CurScene() { return Manager().CurrentScene(); }

}  // namespace

// The shared layout

void DecorationPopupBase::Build() {
  loadingPanel_ = &Add("loading_panel").Stretch();
  Node& loading = kit::Column(*loadingPanel_, 30).SetName("loading");
  auto& card = loading.Add<kit::Postcard>("loading_icon", kPictureSize);
  loadingIcon_ = &card.Photo().Add<Image>("picture", "", ImageMode::Cover);
  loadingIcon_->Stretch();
  progressBar_ = &loading.Add<kit::Bar>("progress", Vec2{520, 56}, kit::Gold);
  loadingText_ = &progressBar_->GetLabel();
  loadingCloseBtn_ = &kit::CloseButton(*loadingPanel_, [this] { Leave(); });
  loadingCloseBtn_->SetName("loading_close").SetAnchor(Align::TopRight).SetPosition(kPlaces.loadingClose);

  guidePanel_ = &Add("guide_panel").Stretch();
  // Raised, so that its button stands clear of the home page's level button below the veil.
  Node& frame = guidePanel_->Add("frame").At(0, kFrameRise);
  auto& guideCard = frame.Add<kit::Postcard>("guide_icon", kPictureSize);
  guideIcon_ = &guideCard.Photo().Add<Image>("picture", "", ImageMode::Cover);
  guideIcon_->Stretch();
  kit::Ribbon(frame, kit::Key("decoration_new_area"), kit::Coral, 560).At(0, kPictureSize.y / 2 + 40);
  // The place's name is written on the card's white strip, as on every other postcard.
  guideText_ = &kit::Text(guideCard, "title", "", kit::Ink(44), kPictureSize.x - 60);
  guideText_->At(Align::Bottom, 0, kPictureSize.x * 0.08f);
  guideBtn_ = &kit::Button(frame, "enter", kit::Green, kit::Key("decoration_enter"), [this] { OnGuideButtonClick(); });
  guideBtn_->At(0, -kPictureSize.y / 2 - 110);
  // Goes through the virtual handler, so that the new-area pop-up can replace the plain leave with
  // its own state change. The loading view's close button calls Leave directly.
  guideCloseBtn_ = &kit::CloseButton(frame, [this] { OnGuideCloseClick(); });
  guideCloseBtn_->SetName("close").At(kPictureSize.x / 2 - 10, kPictureSize.y / 2 + 10);
  mCloud = &Add<UICloud>("cloud");
  mCloud->SetActive(false);
}

void DecorationPopupBase::Leave() {
  LogEvent("decoreation_loading_back_click");
  mCloud->SetActive(false);
  Close();
}

// Loading

void DecorationLoadingUI::OnOpen(const PanelData&) {
  hidePanelShow_ = false;
  ShowLoadingView();
}

// Stops the delayed close button and the counting in Update, both of which belong to an open
// panel.
void DecorationLoadingUI::OnClose(const PanelData&) {
  loadingCloseBtnTimer_.Cancel();
  isDownloading_ = false;
}

// Starts the view afresh, on opening and again on a retry. Whether the assets exist is checked
// anew here, so a retry after the files have arrived goes straight to loading them.
void DecorationLoadingUI::ShowLoadingView() {
  isDownloading_ = false;
  loadingPanel_->SetActive(true);
  guidePanel_->SetActive(false);
  loadingCloseBtn_->SetActive(false);
  guideCloseBtn_->SetActive(false);
  const int sceneId = Manager().sceneId();
  loadingCloseBtnTimer_ = Timer::After(WhileOpen(), kCloseButtonDelay, [this] {
    loadingCloseBtn_->SetActive(true);
    kit::PopIn(*loadingCloseBtn_);
    LogEvent("decoration_loading_back_show", {{"result_code", isDownloadFailed_ ? "weak_net" : "download_failed"}});
  });
  loadingIcon_->SetPicture(DecorationManager::GetResBeforeImg(sceneId));
  const bool resReady = WzResTool::AssetExists(Manager().ResPath());
  if (DStoryLocal::LoadDecorationFirstEnterSceneES(sceneId)) {
    DStoryLocal::SaveDecorationFirstEnterSceneES(sceneId);
    LogEvent("decoration_load_state", {{"load_type", resReady ? "preload" : "loading"}});
  }
  // Its files are here: the place's backdrop is decoded while the cloud closes, rather than beside the clip's start.
  if (resReady) DecorationUI::DecodeAhead();
  // With the files present there is nothing to show progress for, so only the cloud plays.
  loadingPanel_->Find("loading")->SetActive(!resReady);
  mCloud->SetActive(true);
  // The next step waits for the cloud animation, so that loading or downloading begins after it
  // rather than during it.
  mCloud->PlayShowAni([this, resReady] {
    if (resReady) {
      LoadRes();
      return;
    }
    Node& loading = *loadingPanel_->Find("loading");
    kit::PopIn(loading).OnComplete([this] {
      LogEvent("decoration_page", {{"decoration_window_type", "loading_page"}});
      DownloadRes();
    });
  });
}

void DecorationLoadingUI::DownloadRes() {
  videoFinish_ = sceneFinish_ = false;
  downloadTime_ = 0;
  isDownloading_ = true;
  isDownloadFailed_ = false;
  // The helper component is made once and reused by later retries.
  if (!downloadHelper_) downloadHelper_ = &AddComponent<DownloadHelper>();
  downloadHelper_->DownLoad(
      Manager().ResPath(), [this] { OnDownloadSucceeded(); }, [this] { OnDownloadFailed(); });
}

void DecorationLoadingUI::Update() {
  if (!isDownloading_ || !downloadHelper_) return;
  // Adds one frame's length per update instead of reading a clock. The sum is cut to a whole
  // number when it is logged.
  downloadTime_ += Engine::kFrame.count();
  ShowProgress(downloadHelper_->GetDownloadProgress());
}

// Takes a fraction from 0 to 1. The text cuts decimals off, so 0.756 reads as 75%, while the bar
// gets the exact value.
void DecorationLoadingUI::ShowProgress(float progress) {
  loadingText_->SetText(fmt::format("Loading {0}%", static_cast<int>(progress * 100)));
  progressBar_->SetValue(progress);
}

void DecorationLoadingUI::OnDownloadSucceeded() {
  LogEvent("decoration_loading_result",
           {{"decoration_loading_time", static_cast<int>(downloadTime_)}, {"result_code", "normal"}});
  isDownloading_ = false;
  loadingCloseBtnTimer_.Cancel();
  LoadRes();
}

void DecorationLoadingUI::OnDownloadFailed() {
  LogEvent("decoration_loading_result",
           {{"decoration_loading_time", static_cast<int>(downloadTime_)}, {"result_code", "failed"}});
  isDownloading_ = false;
  isDownloadFailed_ = true;
  mCloud->SetActive(false);
  ShowRetryUI();
}

// Reached directly when the files are present, or after a download. Both flags are cleared first,
// since a retry would otherwise find them set by the earlier attempt.
void DecorationLoadingUI::LoadRes() {
  videoFinish_ = sceneFinish_ = false;
  LoadVideo();
  // A failed load leaves no scene object, so that the hand-over offers a retry instead of the last scene's art.
  Manager().SetSceneGoRes({});
  const std::string address = Manager().ResScenePrefabPath();
  if (CurScene() && StorySceneVisual::Prepare(CurScene()->Id(), address)) Manager().SetSceneGoRes(address);
  // Set even when preparing failed: it says that the attempt has ended, and the empty scene
  // resource tells the failure apart.
  sceneFinish_ = true;
  TryOpenStoryUI();
}

void DecorationLoadingUI::LoadVideo() {
  const std::string address = Manager().ResVideoPath();
  if (!Manager().DevicePlayVideo() || !DStoryLocal::LoadIsNeedShowVideo(FixtureType::Decoration, Manager().sceneId()) ||
      !WzResTool::AssetExists(address)) {
    // No hand-over is tried here, because LoadRes does so itself once the scene is done.
    videoFinish_ = true;
    return;
  }
  WzResTool::LoadAssetAsync<TextAsset>(WhileOpen(), address, [this](TextAsset bytes) {
    // Without the file the screen skips the clip.
    if (bytes && !Paths::WriteFile(Manager().LocalVideoPath(), *bytes)) {
      Log::Warning("The video of place {} cannot be written", Manager().sceneId());
    }
    videoFinish_ = true;
    TryOpenStoryUI();
  });
}

// Called at the end of LoadRes and when the clip has been handled. Whichever comes last finds both
// flags set and goes on; the earlier call returns.
void DecorationLoadingUI::TryOpenStoryUI() {
  if (!videoFinish_ || !sceneFinish_) return;
  if (Manager().GetSceneGoRes().empty()) {
    ShowRetryUI();
    return;
  }
  // Must be set before Close, as OnEffectPanelHide reads it to drop the veil at once on a
  // hand-over.
  hidePanelShow_ = true;
  PanelData args;
  // A scene that is already complete is opened for fixing again; otherwise the arguments stay
  // empty.
  if (CurScene() && CurScene()->State() == StoryState::Complete) args = DecorationUIArgs{.reFix = true};
  BackGroundManager::Instance().HandleBgShowOrHide(UIScene::PlayStory);
  if (auto* home = UI().GetPanel<HomePage>(); home && home->IsOpen()) UI().HidePanel(home);
  UI().ShowPanel<DecorationUI>(args);
  Close();
}

void DecorationLoadingUI::OnEffectPanelHide(EffectPanel& effectPanel) {
  if (hidePanelShow_) effectPanel.SetActive(false);
}

void DecorationLoadingUI::ShowRetryUI() {
  auto* tips = UI().ShowPanel<NoWifiTips>();
  // Without the tips there would be no retry or close choice, so the pop-up closes itself.
  if (!tips) {
    Close();
    return;
  }
  tips->SetRetryCallback(WhileOpen(), [this] {
    ShowProgress(0);
    ShowLoadingView();
  });
  tips->SetCloseCallback(WhileOpen(), [this] { Close(); });
}

// The new area

void DecorationNewAreaUI::OnOpen(const PanelData& data) {
  // The flag is optional: opened without a bool, the pop-up counts as an ordinary introduction and
  // not as the guide.
  const bool* guide = data.If<bool>();
  isGuide_ = guide && *guide;
  if (isGuide_) Analysis::Logger::Log("decoration_guide_show", {{"guide_step", "home_guide_page"}}, false, false, true);
  LogEvent("decoration_page", {{"decoration_window_type", "guide_page"}});
  loadingPanel_->SetActive(false);
  guidePanel_->SetActive(true);
  guideCloseBtn_->SetActive(true);
  kit::PopIn(*guidePanel_->Find("frame"));
  const StoryScene* scene = CurScene();
  guideIcon_->SetPicture(DecorationManager::GetResBeforeImg(scene ? scene->Id() : -1));
  guideText_->SetText(scene ? Tr(scene->config.title) : "");
}

void DecorationNewAreaUI::OnGuideCloseClick() {
  Close();
  StoryScene* scene = CurScene();
  // During the guide, closing also moves an open scene to Progress, just as entering it would.
  // Outside the guide the scene keeps its state.
  if (isGuide_ && scene && scene->State() == StoryState::Open) scene->ChangeState(StoryState::Progress);
}

// Entering needs either the files or a network to fetch them. Otherwise the tips offer a retry
// that runs this same check again, and the pop-up stays open behind them.
void DecorationNewAreaUI::OnGuideButtonClick() {
  if (WzResTool::AssetExists(Manager().ResPath()) || Tools::IsNetworkConnect()) {
    OnGuideCloseClick();
    Manager().EnterStory(CurScene(), true);
    return;
  }
  if (auto* tips = UI().ShowPanel<NoWifiTips>()) tips->SetRetryCallback(WhileOpen(), [this] { OnGuideButtonClick(); });
}
