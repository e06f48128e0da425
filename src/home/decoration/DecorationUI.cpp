#include "home/decoration/DecorationUI.h"

#include "activities/core/OutsideHooks.h"
#include "economy/counters/ShopBtnGroup.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/video/VideoPlayer.h"
#include "engine/widgets/Image.h"
#include "home/HomePage.h"
#include "home/decoration/DStoryLocal.h"
#include "home/decoration/DecorationBtns.h"
#include "home/decoration/DecorationFixListUI.h"
#include "home/decoration/DecorationLoadingUI.h"
#include "home/decoration/DecorationManager.h"
#include "home/decoration/StorySceneVisual.h"
#include "home/main/HomePopQueue.h"
#include "home/top/UserHeader.h"
#include "puzzle/play/GameManager.h"
#include "resources/WzResTool.h"
#include "resources/sound/AudioMgr.h"
#include "resources/sound/SoundManager.h"
#include "save/DPlayData.h"
#include "save/DUser.h"
#include "services/analytics/Logger.h"
#include "ui/UGUIExtensions.h"
#include "ui/guide/BtnGuideUI.h"
#include "ui/kit/Kit.h"
#include "ui/loading/CloudTransitionPop.h"
#include "ui/tips/TipsManager.h"

REGISTER_PANEL(DecorationUI, PanelLayer::Func, PanelEffect::None);
PANEL_BACK_KEY(DecorationUI, Refused, refusal::kOwnButtons);

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 videoTitle{0, 300};
  Vec2 skipBtn{-165, -95};
  Vec2 closeBtn{64, -6};
  Vec2 userHeader{210, -6};
  Vec2 shopBtnGroup{-40, -6};
  Vec2 levelBtn{-60, 20};
  /// Above the level button: from its middle, past half its height.
  Vec2 playMark{-60, 20 + 34};
  Vec2 decorationBtns{-100, 30};
  /// The guides' arrows, over the button they point at: the level button's over its left end, clear of the item
  /// that stands above its middle. Their tip, from the middle of the screen.
  Vec2 levelGuideArrow{-120, -10};
  Vec2 boxGuideArrow{0, 0.4f * Screen::kWorldUnit};
  Vec2 guideText{0, -180};
} kPlaces;

constexpr Seconds kShowFixListUIDelay = 0.6s, kBoxButtonFeedbackDelay = 0.7s, kSceneCompleteAnimationDelay = 0.5s;
constexpr Seconds kCloudSafety = 3s, kCloudSafetyWithVideo = 5s, kFeedbackFlyTime = 0.8s;
/// A clip that has not started by then is given up; the cloud goes this long after the clip is ready.
constexpr Seconds kVideoProtectTime = 3s, kCloudAfterVideoPrepared = 0.1s;
/// The place's name comes with the clip's flourish.
constexpr Seconds kVideoTitleDelay = 0.6s;
constexpr Seconds kEnterGameDelay = 0.15s;
constexpr float kTopHeight = 130, kBottomHeight = 250;
constexpr int kGuideOrder = 3000;

DecorationManager& Manager() { return DecorationManager::Instance(); }

std::string BackdropOf(const StoryScene& scene) {
  return DecorationManager::GetScenePart(scene.Id(), "bg", scene.State() == StoryState::Complete);
}

void LogPage(std::string_view name, Analysis::Params params) {
  params["scene_id"] = Manager().sceneId();
  Analysis::Logger::Log(name, std::move(params), false, false, true);
}

}  // namespace

DecorationUI::DecorationUI() : videoPlayer_(std::make_unique<engine::VideoPlayer>()) {}
DecorationUI::~DecorationUI() = default;

void DecorationUI::DecodeAhead() {
  const StoryScene* scene = Manager().CurrentScene();
  if (!scene) return;
  // As `InitVeiw` shows it, covering the screen; the place's art drawn over it at about that size takes the same copy.
  Assets::DecodeAhead({BackdropOf(*scene)}, Screen::Size());
}

// The look

void DecorationUI::Build() {
  // The place stands still while the player looks at it: drawn as one picture until something in it moves.
  sceneRoot_ = &Add("scene_root").Stretch().SetStill(true);
  kit::Backing(*sceneRoot_, kit::Flat({kit::kNight, kit::kNight}, 0));
  sceneBackdrop_ = &sceneRoot_->Add<Image>("scene_backdrop", "", ImageMode::Cover);
  sceneBackdrop_->Stretch().SetColor(Color{0.45f, 0.45f, 0.5f});
  sceneParent_ = &sceneRoot_->Add("scene_parent");
  sceneBtn_ = &sceneRoot_->Add<kit::Tappable>("scene_btn", Vec2{}, [this] { ShowFixListUI(); });
  sceneBtn_->Stretch();
  touchAreaBtnCenter_ = &sceneRoot_->Add("touch_areas").Stretch();
  sceneUIRoot_ = &Add("scene_ui_root").Stretch();
  uiRoot_ = &sceneUIRoot_->Add("ui_root").Stretch();
  BuildOverlay();
  videoRoot_ = &Add("video_root").Stretch();
  videoBacking_ = &kit::Backing(*videoRoot_, kit::Flat({kit::kNight, kit::kNight}, 0));
  videoRawRtf_ = &videoRoot_->Add<Image>("video", "", ImageMode::Cover);
  videoRawRtf_->SetSizeDelta(Screen::kDesignSize);
  // One picture once it has faded in: each new picture of the clip draws the window again, and the title's letters
  // and their shadows, drawn as shapes, shaded half a window more each time.
  videoTitle_ = &kit::Text(*videoRoot_, "video_title", "", kit::Headline(72), Screen::kDesignSize.x - 120);
  videoTitle_->SetAnchor(Align::Bottom).SetPosition(kPlaces.videoTitle).SetStill(true);
  skipBtn_ = &kit::Button(
      *videoRoot_, "skip", kit::Blue, kit::Key("decoration_video_skip"),
      [this] {
        videoPlayer_->Stop();
        OnPlayVideoEnd();
      },
      kit::kButtonSize);
  skipBtn_->SetAnchor(Align::TopRight).SetPosition(kPlaces.skipBtn);
  videoRoot_->SetActive(false);
  mCloud = &Add<UICloud>("cloud");
  mCloud->SetActive(false);
}

void DecorationUI::BuildOverlay() {
  topBar_ = &uiRoot_->Add("top").SetAnchors(Align::TopLeft, Align::TopRight).SetPivot(Align::Top);
  topBar_->SetSizeDelta({0, kTopHeight});
  kit::Backing(*topBar_, kit::Flat({kit::kNight.WithAlpha(0.45f), kit::kNight.WithAlpha(0)}, 0));
  closeBtn_ = &kit::RoundButton(
      *topBar_, "back", kit::Coral, "Kit/back",
      [this] {
        LogPage("decoration_scene_page", {{"btn_type", "click_back"}});
        CloseUI(false, false);
      },
      80);
  closeBtn_->SetAnchor(Align::Left).SetPosition(kPlaces.closeBtn);
  userHeader_ = &topBar_->Add<UserHeader>("crowns");
  userHeader_->SetRestoreAction([this] { ShowFixListUI(); });
  userHeader_->SetAnchor(Align::Left).SetPosition(kPlaces.userHeader);
  shopBtnGroup_ = &topBar_->Add<ShopBtnGroup>("counters");
  shopBtnGroup_->SetAnchor(Align::Right).SetPosition(kPlaces.shopBtnGroup).SetPivot(Align::Right);

  bottomBar_ = &uiRoot_->Add("bottom").SetAnchors(Align::BottomLeft, Align::BottomRight).SetPivot(Align::Bottom);
  bottomBar_->SetSizeDelta({0, kBottomHeight});
  kit::Backing(*bottomBar_, kit::Flat({kit::kNight.WithAlpha(0), kit::kNight.WithAlpha(0.45f)}, 0));
  levelBtn_ = &kit::Button(
      *bottomBar_, "level", kit::Green, "",
      [this] {
        LogPage("decoration_scene_page", {{"btn_type", "click_level"}});
        TryFinishLevelGuide();
        CloseUI(false, true);
      },
      kit::kLargeButtonSize);
  levelBtn_->SetPosition(kPlaces.levelBtn);
  for (const OutsideHooks* outside : OutsideHooks::All()) {
    if (!outside->PlayMark) continue;
    Node& mark = outside->PlayMark(*bottomBar_);
    mark.At(kPlaces.playMark.x, kPlaces.playMark.y + kit::kLargeButtonSize.y / 2);
    playMarks_.push_back({outside, &mark});
  }
  decorationBtns_ = &bottomBar_->Add<DecorationBtns>("decoration_btns");
  decorationBtns_->SetAnchor(Align::Right).SetPosition(kPlaces.decorationBtns);
  decorationBtns_->ShowAreaBtn(false);
  decorationBtns_->SetBoxBtnListener([this] {
    LogPage("decoration_scene_page", {{"btn_type", "click_progress"}});
    TryFinishLevelGuide();
    ShowFixListUI();
  });
  decorationBtns_->SetNewAreaBtnListener([] {
    if (Manager().CurrentScene()) {
      UI().ShowPanel<DecorationNewAreaUI>();
    } else {
      TipsManager::ShowTipByTransId("chapter_end");
    }
  });
  feedbackItem_ = &kit::Icon(*this, "feedback_item", "Kit/star", 90);
  feedbackItem_->SetActive(false);

  AddClip(*uiRoot_, "SceneUIRoot_Enter", [this](Tween clip) {
    clip.Append(kit::SlideIn(*topBar_, {0, kTopHeight}))
        .Join(kit::SlideIn(*bottomBar_, {0, -kBottomHeight}))
        .Join(kit::FadeIn(*uiRoot_));
  });
  AddClip(*uiRoot_, "SceneUIRoot_out", [this](Tween clip) {
    clip.Append(kit::SlideOut(*topBar_, {0, kTopHeight}))
        .Join(kit::SlideOut(*bottomBar_, {0, -kBottomHeight}))
        .Join(kit::FadeOut(*uiRoot_));
  });
}

// Opening

void DecorationUI::OnOpen(const PanelData& data) {
  if (Manager().GetSceneGoRes().empty()) {
    DecorationTool::Log("DecorationUI: no scene to show");
    Timer::EndOfFrame(WhileOpen(), [this] { CloseUI(false, false); });
    return;
  }
  reFix_ = isPlayAutoFixAll_ = false;
  if (const auto* args = data.If<DecorationUIArgs>()) reFix_ = args->reFix;
  const StoryScene* scene = Manager().CurrentScene();
  if (reFix_) isPlayAutoFixAll_ = scene && scene->IsComplete();
  videoProtectTimer_.Cancel();
  SoundManager::StopBgMusic();
  AudioMgr::Instance().SetMusicVolume(0);
  InitVeiw();
  CheckPlayVideo();
}

void DecorationUI::OnEnable() {
  const Owner* active = WhileEnabled();
  EventCenter::AddListener(DecorationEvent::OnItemSpendCrownAnimFinish, active, [this](const EventObj& event) {
    if (auto* const* item = event.Param1.If<StoryItem*>()) PlayItemCompleteAnim(*item, true);
  });
  EventCenter::AddListener(DecorationEvent::OnItemMiniGameComplete, active, [this](const EventObj& event) {
    if (auto* const* item = event.Param1.If<StoryItem*>()) PlayItemCompleteAnim(*item, false);
  });
  EventCenter::AddListener(DecorationEvent::OnGetRewardFinish, active, [this] { OnGetRewardFinish(); });
  EventCenter::AddListener(DecorationEvent::OnGoToPlayCloseUI, active, [this] { CloseUI(false, true); });
  if (ShopBtnBase* diamonds = shopBtnGroup_->DiamondBtn()) {
    diamonds->OnClick.Add(active, [] { LogPage("decoration_scene_page", {{"btn_type", "click_shop"}}); });
  }
  userHeader_->onBtn.Add(active, [] { Analysis::Logger::Log("crown_btn", {{"btn_source", "scene_page"}}); });
}

void DecorationUI::OnDisable() {
  UI().HidePanel<BtnGuideUI>();
  videoPlayer_->Stop();
  CoverWithClip(false);
}

float DecorationUI::SceneScale() const {
  const Vec2 window = Screen::WindowSize();
  const int r = static_cast<int>(window.y) / std::max(1, static_cast<int>(window.x));
  if (r >= 2) {
    const float b = window.x * StorySceneVisual::kArtSize.y / StorySceneVisual::kArtSize.x;
    return b <= window.y ? window.y / b * 0.7f * 0.895f : 0.7f;
  }
  return window.x >= StorySceneVisual::kArtSize.x ? StorySceneVisual::kArtSize.x / window.x * 0.7f : 0.7f;
}

void DecorationUI::InitVeiw() {
  // Shown whole, also when a story level played over the screen last time and was left without coming back to it.
  SetBlockRaycasts(true);
  sceneParent_->SetActive(true);
  sceneParent_->DestroyChildren();
  sceneVisual_ = WzResTool::InstantiateSync<StorySceneVisual>(Manager().GetSceneGoRes(), *sceneParent_);
  sceneScale_ = SceneScale();
  sceneParent_->SetScale(sceneScale_);
  if (const StoryScene* scene = Manager().CurrentScene()) sceneBackdrop_->SetPicture(BackdropOf(*scene));
  if (sceneVisual_) sceneVisual_->Init(Manager().CurrentScene(), reFix_);
  EventCenter::Send(EventKeys::EventRefreshCrown);
  shopBtnGroup_->InitBtnGroup("DecorationUI");
  shopBtnGroup_->RefreshBtnText();
  RefreshPlayBtn(0);
  for (const auto& [outside, mark] : playMarks_)
    if (outside->RefreshPlayMark) outside->RefreshPlayMark(*mark);
  decorationBtns_->RefreshView();
  const auto progress = Manager().GetFixProgress(Manager().CurrentScene());
  decorationBtns_->BoxProgress().SetValue(progress.Share());
  decorationBtns_->BoxProgress().GetLabel().SetText(fmt::format("{0}/{1}", progress.fixedValue, progress.totalValue));
}

void DecorationUI::CheckPlayVideo() {
  videoRoot_->SetActive(false);
  mCloud->SetActive(true);
  mCloud->PrepareToHide();
  const int sceneId = Manager().sceneId();
  const bool video = Manager().DevicePlayVideo() &&
                     DStoryLocal::LoadIsNeedShowVideo(FixtureType::Decoration, sceneId) &&
                     std::filesystem::is_regular_file(Manager().LocalVideoPath());
  Timer::After(WhileOpen(), video ? kCloudSafetyWithVideo : kCloudSafety, [this] {
    if (mCloud->IsActive()) mCloud->SetActive(false);
  });
  if (video) return PlayVideo();
  EventCenter::Send(StoryVisualEvent::SceneShow, sceneId);
  mCloud->PlayHideAni([this] { mCloud->SetActive(false); });
  PlayAppearAnim(true);
}

void DecorationUI::PlayVideo() {
  LogPage("decoration_page", {{"decoration_window_type", "video_page"}});
  SetState(State::Video);
  // As the designed scale has it, and never so small that the screen shows round the clip.
  const Vec2 canvas = Screen::CanvasSize(), design = Screen::kDesignSize;
  const float scale = (canvas.y - design.y) / design.y * 0.5f + 1;
  videoRawRtf_->SetScale(std::max({scale, canvas.x / design.x, canvas.y / design.y}));
  videoRawRtf_->SetSprite(nullptr);
  videoTitle_->SetText(Manager().CurrentScene() ? Tr(Manager().CurrentScene()->config.title) : "");
  videoTitle_->SetActive(false);
  videoRoot_->SetActive(true);

  engine::VideoPlayer& player = *videoPlayer_;
  player.SetUrl(Manager().LocalVideoPath());
  player.OnPrepared.Add(WhileOpen(), [this] {
    videoRawRtf_->SetSprite(videoPlayer_->Frame());
    CoverWithClip(true);
    // Over the cover that holds the rest of the screen still while the clip plays, so that it can be skipped, and
    // under the cloud. The cover comes up as the screen opens, before the clip can be ready.
    videoRoot_->BringToFront();
    mCloud->BringToFront();
    Timer::After(WhileOpen(), kCloudAfterVideoPrepared,
                 [this] { mCloud->PlayHideAni([this] { mCloud->SetActive(false); }); });
  });
  player.OnStarted.Add(WhileOpen(), [this] {
    videoProtectTimer_.Cancel();
    Timer::After(WhileOpen(), kVideoTitleDelay, [this] {
      if (state_ != State::Video) return;
      videoTitle_->SetActive(true);
      kit::FadeIn(*videoTitle_);
    });
  });
  player.OnEnded.Add(WhileOpen(), [this] { OnPlayVideoEnd(); });
  player.OnFailed.Add(WhileOpen(), [this](const std::string& reason) {
    Log::Error("The video of place {} cannot be played: {}", Manager().sceneId(), reason);
    OnPlayVideoEnd(false);
  });
  player.Prepare();
  player.Play();
  videoProtectTimer_ = Timer::After(WhileOpen(), kVideoProtectTime, [this] {
    videoPlayer_->Stop();
    OnPlayVideoEnd();
  });
  SoundManager::SetMusicMuteValue(0);
}

void DecorationUI::OnPlayVideoEnd(bool shown) {
  if (state_ != State::Video) return;
  videoProtectTimer_.Cancel();
  SetState(State::Idle);
  SoundManager::SetMusicMuteValue(static_cast<int>(AudioMgr::Instance().MusicVolume()));
  const int sceneId = Manager().sceneId();
  if (shown) DStoryLocal::SaveVideoShowFinish(FixtureType::Decoration, sceneId);
  CoverWithClip(false);
  videoRoot_->SetActive(false);
  videoPlayer_->Stop();
  videoPlayer_->SetUrl({});
  videoRawRtf_->SetSprite(nullptr);
  std::error_code ignored;
  std::filesystem::remove(Manager().LocalVideoPath(), ignored);
  // A clip that never got going leaves the cloud up.
  if (mCloud->IsActive()) mCloud->PlayHideAni([this] { mCloud->SetActive(false); });
  EventCenter::Send(StoryVisualEvent::SceneShow, sceneId);
  PlayAppearAnim(true);
}

void DecorationUI::CoverWithClip(bool covered) {
  // The clip's pictures are opaque and fill the window, and each new one redraws all of it: the place, its overlay and
  // the clip's own dark backing below them would be drawn again each time for nothing.
  if (!covered) {
    for (Node* part : std::exchange(underClip_, {})) part->SetActive(true);
    return;
  }
  for (Node* part : {sceneRoot_, sceneUIRoot_, videoBacking_}) {
    if (!part->IsActive() || std::ranges::find(underClip_, part) != underClip_.end()) continue;
    part->SetActive(false);
    underClip_.push_back(part);
  }
  // The pages behind the clip would keep their pictures for seconds beside it: the place's now, and the home page's
  // once it has finished leaving.
  engine::Picture::LetGoOfUndrawn();
  if (auto* home = UI().GetPanel<HomePage>(); home && home->IsClosing()) {
    home->HideAnimFinishedCallBack.Add(WhileOpen(), [] { engine::Picture::LetGoOfUndrawn(); });
  }
}

void DecorationUI::PlayAppearAnim(bool first) {
  if (first) LogPage("decoration_page", {{"decoration_window_type", "scene_page"}});
  if (isPlayAutoFixAll_) {
    sceneUIRoot_->SetActive(false);
    PlayAutoFixAllAnim();
    return;
  }
  if (first) PlayShowUI(true);
  if (!TryShowFixListUI(Manager().GetCanShowItems(Manager().CurrentScene()), kShowFixListUIDelay, first) &&
      isFirstFixGuide_) {
    isFirstFixGuide_ = false;
    ShowNextStepGuide();
  }
}

bool DecorationUI::TryShowFixListUI(std::vector<StoryItem*> items, Seconds delay, bool force) {
  if (items.empty() || !force) return false;
  SetState(State::Busy);
  Timer::After(WhileOpen(), delay, [this, items = std::move(items)] {
    SetState(State::Idle);
    // The first-fix guide asks to spend crowns, so it waits for a player who has enough for the first thing. A newcomer
    // with none is sent to a level, which earns them, rather than to a fix that answers "not enough crowns".
    if (DStoryLocal::LoadCanShowDecorationFirstFixGuide() && !Manager().HasCanFixItem({items.front()})) {
      ShowLevelGuide("decoration_crown_tip");
      return;
    }
    DecorationFixListUIArgs args{.fixItems = items, .userHeader = userHeader_};
    if (DStoryLocal::LoadCanShowDecorationFirstFixGuide()) {
      DStoryLocal::SaveShowDecorationFirstFixGuide();
      args.showGuide = true;
      isFirstFixGuide_ = true;
    }
    if (auto* list = UI().ShowPanel<DecorationFixListUI>(args)) {
      list->OnHidden.Add(WhileOpen(), [this](bool byCloseButton) {
        if (byCloseButton && std::exchange(isFirstFixGuide_, false)) ShowLevelGuide();
      });
    }
  });
  return true;
}

void DecorationUI::ShowFixListUI() {
  if (state_ != State::Idle && state_ != State::Game && state_ != State::Video) return;
  // A story level that has just opened lies under this screen until it starts: the list would choose another item, and
  // with it the level that the one on the screen saves its words into.
  if (GameManager::Instance().GameStarted()) return;
  UI().ShowPanel<DecorationFixListUI>(DecorationFixListUIArgs{.userHeader = userHeader_});
}

// Showing and hiding the overlay

void DecorationUI::PlayShowUI(bool force, Action complete) {
  if (uiShown_ && !force) {
    if (complete) complete();
    return;
  }
  uiShown_ = true;
  uiRoot_->SetActive(true);
  PlayClip(*uiRoot_, "SceneUIRoot_Enter", [this, complete = std::move(complete)] {
    boxBtnPosition_ = decorationBtns_->BoxButton().WorldPosition();
    if (complete) complete();
  });
}

void DecorationUI::PlayHideUI(Action complete) {
  uiShown_ = false;
  PlayClip(*uiRoot_, "SceneUIRoot_out", std::move(complete));
}

void DecorationUI::SetBlockRaycasts(bool block) {
  // The screen lies above the level's layer: while a story level is played over it, it is not drawn either.
  for (Node* part : {sceneRoot_, sceneUIRoot_}) part->SetActive(block);
  SetBlocksInput(block);
}

void DecorationUI::SetState(State state) {
  state_ = state;
  const bool touch = state == State::Idle || state == State::Game;
  if (touch) {
    ResumeUIClick();
  } else {
    DisableUIClick();
  }
  for (Node* node : {closeBtn_, static_cast<Node*>(userHeader_), static_cast<Node*>(shopBtnGroup_),
                     static_cast<Node*>(levelBtn_), static_cast<Node*>(decorationBtns_)}) {
    node->SetBlocksInput(touch);
  }
  for (Node* button : touchBtns_) button->SetBlocksInput(touch);
}

void DecorationUI::RefreshPlayBtn(int levelGroup) {
  levelBtn_->SetCaption(kit::Key("show_regular_level", DPlayData::Instance().TopLevel() - levelGroup));
}

// An item restored

void DecorationUI::PlayItemCompleteAnim(StoryItem* item, bool withHideUI) {
  SetState(State::ItemComplete);
  const auto rest = [this, item] {
    StoryItemVisual* visual = sceneVisual_ ? sceneVisual_->GetItemVisual(item) : nullptr;
    if (sceneVisual_) {
      sceneVisual_->PlayItemCompleteAnim(visual, [this] { PlayShowUI(false); });
    } else {
      PlayShowUI(false);
    }
    TryPlayFixedFeedbackAnim(visual, [this, item] {
      PlayAddProgressAnim(item, [this] {
        SetState(State::Idle);
        CheckSceneComplete();
      });
    });
  };
  if (withHideUI) {
    PlayHideUI(rest);
  } else {
    rest();
  }
}

void DecorationUI::TryPlayFixedFeedbackAnim(StoryItemVisual* visual, Action done) {
  if (!visual) {
    done();
    return;
  }
  auto remaining = std::make_shared<int>(2);
  const auto half = [remaining, done] {
    if (--*remaining == 0) done();
  };
  const Vec2 start = visual->After().WorldPosition();
  const Vec2 end = boxBtnPosition_;
  feedbackItem_->SetActive(true);
  feedbackItem_->SetWorldPosition(start);
  const Vec2 bend = (start + end) / 2 + Vec2{-1.2f, 1.5f} * Screen::kWorldUnit;
  Tween::Path(*feedbackItem_, {start, bend, end}, kFeedbackFlyTime).OnComplete([this, half] {
    feedbackItem_->SetActive(false);
    half();
  });
  Timer::After(WhileOpen(), kBoxButtonFeedbackDelay, [this, half] {
    SoundManager::PlaySound(SOUND_NAME::DecorationFly);
    decorationBtns_->PlayArrvieBoxBtnAnim(half);
  });
}

void DecorationUI::PlayAddProgressAnim(StoryItem* item, Action done) {
  const auto progress = Manager().GetFixProgress(Manager().CurrentScene());
  kit::Bar& bar = decorationBtns_->BoxProgress();
  const int itemId = item ? item->Id() : -1;
  Tween::Number(this, bar.Value(), progress.Share(), 0.5s, [&bar](float value) {
    bar.SetValue(value);
  }).OnComplete([&bar, progress, itemId, done] {
    bar.GetLabel().SetText(fmt::format("{0}/{1}", progress.fixedValue, progress.totalValue));
    EventCenter::Send(StoryVisualEvent::ItemProgressBarArrived, itemId);
    done();
  });
}

void DecorationUI::CheckSceneComplete() {
  const StoryScene* scene = Manager().CurrentScene();
  if (scene && scene->IsComplete()) {
    ShowFixListUI();
  } else {
    PlayAppearAnim(false);
  }
}

// A scene complete

void DecorationUI::PlayAutoFixAllAnim() {
  auto queue = std::make_shared<std::vector<StoryItemVisual*>>();
  if (sceneVisual_) *queue = sceneVisual_->GetItemVisuals(Manager().GetItems(Manager().CurrentScene()));
  auto next = std::make_shared<std::function<void()>>();
  *next = [this, queue, next] {
    if (queue->empty()) {
      PlaySceneCompleteAnim({});
      return;
    }
    StoryItemVisual* visual = queue->front();
    queue->erase(queue->begin());
    sceneVisual_->PlayItemCompleteAnim(visual, [next] { (*next)(); });
  };
  (*next)();
}

void DecorationUI::OnGetRewardFinish() {
  SetState(State::SceneComplete);
  Timer::After(WhileOpen(), kSceneCompleteAnimationDelay, [this] {
    PlaySceneCompleteAnim([this] {
      UI().ShowPanel<DecorationCompleteUI>(
          DecorationCompleteUIArgs{.scene = Manager().CurrentScene(), .onClose = [this] { CloseUI(true, false); }});
    });
  });
}

void DecorationUI::PlaySceneCompleteAnim(Action complete) {
  EventCenter::Send(StoryVisualEvent::SceneFinish, Manager().sceneId());
  PlayHideUI();
  SetState(State::SceneComplete);
  const auto end = [this, complete = std::move(complete)] {
    SetState(State::Idle);
    if (complete) complete();
  };
  if (sceneVisual_) {
    sceneVisual_->PlaySceneCompleteAnim(end);
  } else {
    end();
  }
}

// The level guide

void DecorationUI::TryShowLevelGuide() {
  if (std::exchange(isFirstFixGuide_, false)) ShowLevelGuide();
}

void DecorationUI::TryFinishLevelGuide() {
  if (isLevelGuide_) OnLevelGuideComplete();
}

void DecorationUI::ShowLevelGuide(std::string textKey) {
  ShowButtonGuide(*levelBtn_, kPlaces.levelGuideArrow, std::move(textKey), {});
}

void DecorationUI::ShowNextStepGuide() {
  // The first fix done, the arrow says what comes next: another fix while the crowns pay for one, else a level,
  // which earns them. Without words it would seem to point at what was just restored.
  if (Manager().CanFixNow()) {
    ShowButtonGuide(decorationBtns_->BoxButton(), kPlaces.boxGuideArrow, "decoration_fix_next",
                    [this] { ShowFixListUI(); });
  } else {
    ShowLevelGuide("decoration_crown_tip");
  }
}

void DecorationUI::ShowButtonGuide(Node& button, Vec2 arrowOffset, std::string textKey, Action onBackground) {
  isLevelGuide_ = true;
  guidedButton_ = &button;
  UI().ShowPanel<BtnGuideUI>(BtnGuideUIArgs{
      .owner = WhileOpen(),
      .getArrowPos = [this,
                      arrowOffset] { return guidedButton_ ? guidedButton_->WorldPosition() + arrowOffset : Vec2{}; },
      .arrowDir = {0, -1},
      .alpha = textKey.empty() ? 0.0f : 0.5f,
      .showText = !textKey.empty(),
      .textPos = kPlaces.guideText,
      .textKey = std::move(textKey),
      .showBtn = false,
      .showBgBtn = true,
      .onBgBtn =
          [this, onBackground = std::move(onBackground)] {
            OnLevelGuideComplete();
            if (onBackground) onBackground();
          }});
  button.SetSorting(NameOf(PanelLayer::Top), kGuideOrder);
}

void DecorationUI::OnLevelGuideComplete() {
  Analysis::Logger::Log("decoration_guide_show", {{"guide_step", "story_level_guide"}}, false, false, true);
  isLevelGuide_ = false;
  UI().HidePanel<BtnGuideUI>();
  if (Node* button = std::exchange(guidedButton_, {}).Get()) SortingLayerExtension::RemoveCanvasSortingLayer(*button);
}

// Touch areas

void DecorationUI::SetTouchAreas(const std::vector<StoryItemVisual*>& visuals) {
  touchAreaBtnCenter_->DestroyChildren();
  touchBtns_.clear();
  for (StoryItemVisual* visual : visuals) {
    Vec2 size = visual->Before().Size();
    for (float* side : {&size.x, &size.y}) {
      if (*side < 200) *side *= 4;
    }
    auto& button = touchAreaBtnCenter_->Add<kit::Tappable>("touch_area", size, [this] {
      LogPage("decoration_scene_page", {{"btn_type", "click_item"}});
      ShowFixListUI();
    });
    button.SetWorldPosition(visual->Before().WorldPosition());
    touchBtns_.push_back(&button);
  }
}

void DecorationUI::PlayRedlightAnim(std::vector<StoryItemVisual*> visuals) {
  if (!sceneVisual_) return;
  if (visuals.empty()) visuals = sceneVisual_->GetItemVisuals(Manager().GetCanShowItems(Manager().CurrentScene()));
  for (StoryItemVisual* visual : sceneVisual_->GetItemVisuals())
    visual->SetRedlightAnim(std::ranges::find(visuals, visual) != visuals.end());
}

// Leaving

void DecorationUI::CloseUI(bool showNextScene, bool goPlay) {
  Manager().ExitStory();
  if (goPlay) HomePopQueue::NeedCheckAutoPop = false;
  auto* home = UI().ShowPanel<HomePage>();
  Close();
  if (home && home->CurrentShowPage() == HomePageType::Decoration)
    EventCenter::Send(DecorationEvent::ForceShowHomeDecoration);
  // The music comes back as the player set it, also after a clip that switched it off.
  SoundManager::SetMusicMuteValue(DUser::Instance().SettingMusic());
  if (showNextScene && !goPlay && Manager().CurrentScene()) UI().ShowPanel<DecorationNewAreaUI>();
  if (goPlay && home) home->EnterGame(kEnterGameDelay);
}
