/*
 * Runs the launch screen from its filling bar to its closing. SetTargetProgress sets a goal, and
 * Update steps the bar towards it until it is full and allowed to complete. A frame later the
 * consent pop-up opens where it is needed; after it, or at once without it, AgreeGDPRNext loads
 * the language's levels or lets the player choose a language. Both ways end in DestroyUI, and
 * `stage_` keeps the hand-over from happening twice.
 */
#include "ui/loading/LoadingUI.h"

#include "config/GameConfigManager.h"
#include "core/Logging.h"
#include "engine/Assets.h"
#include "engine/scene/Templates.h"
#include "profile/language/FirstLanguageChoice.h"
#include "profile/language/MultiLanguageManager.h"
#include "resources/GameDynamicRes.h"
#include "resources/sound/SoundManager.h"
#include "ui/kit/Kit.h"
#include "ui/loading/GDPRpopView.h"
#include "ui/loading/LoadingEvent.h"

REGISTER_TEMPLATE(LoadingUI, std::string(GameDynamicRes::LoadingUI));

namespace {

// The steps and the stretch are in percent, and a step is taken once per frame, whatever the
// frame's length.
constexpr int kFull = 100, kFastStep = 4, kSlowStep = 2, kSlowStretch = 10;
constexpr Seconds kCloseTime = 0.1s;
constexpr Vec2 kWordmarkAnchor{0.5f, 0.8f};
/// How far the wordmark moves up to make room for the list of languages.
constexpr float kWordmarkLift = 90;

constexpr std::string_view kBackdrop = "Game/Background/mykonos_windmills", kGlow = "Kit/glow",
                           kWordmark = "Kit/wordmark", kCloud = "Launch/cloud";

// `drift` is the sideways way a cloud goes before it turns back, to the left when negative.
struct Cloud {
  Vec2 anchor;
  float size, drift;
};
constexpr Cloud kClouds[] = {{{0.1f, 0.91f}, 300, 70}, {{0.92f, 0.7f}, 240, -60}, {{0.78f, 0.96f}, 170, -40}};

}  // namespace

// Names the pictures that Build and BuildScenery use; one added there belongs here too.
void LoadingUI::DecodeAhead() { Assets::DecodeAhead({kBackdrop, kGlow, kWordmark, kCloud}); }

void LoadingUI::Build() {
  Stretch().SetHitTarget(true).SetSorting(kOverlaySortingLayer);
  // The backdrop and the glow behind the wordmark stand still, kept as one picture, so that the drifting clouds and
  // the floating wordmark cost only their own pixels.
  Add<Image>("backdrop", kBackdrop, ImageMode::Cover).Stretch().SetStill(true);
  BuildScenery();

  Node& title = Add("title").SetAnchor(kWordmarkAnchor);
  kit::Icon(title, "glow", kGlow, 900).SetScale({1, 0.5f}).SetAlpha(0.4f).SetStill(true);
  // It floats as a picture shifted by whole pixels.
  wordmark_ = &title.Add<Image>("wordmark", kWordmark).Sized(663, 170).SetMoving(true);
  kit::Twinkle(title, {640, 170});
  // The clips move the whole title, so they do not compete with the hover that PlayLoadingAnim
  // runs on the wordmark inside it.
  AddClip(*this, "toggleup", [&title](Tween clip) { clip.Append(Tween::Shift(title, {0, kWordmarkLift}, 0.3s)); });
  AddClip(*this, "toggledown", [&title](Tween clip) { clip.Append(Tween::Shift(title, {}, 0.3s)); });

  bar_ = &Add<kit::Bar>("progress", Vec2{520, 48});
  bar_->At({0.5f, 0.14f}, 0, 0);
}

void LoadingUI::BuildScenery() {
  scenery_ = &Add("scenery").Stretch();
  for (const Cloud& cloud : kClouds) {
    // Drawn as a picture shifted by whole pixels, a drifting cloud changes the window only when it has moved a pixel.
    Node& puff =
        kit::Icon(*scenery_, "cloud", kCloud, cloud.size).SetAnchor(cloud.anchor).SetAlpha(0.75f).SetMoving(true);
    // The yoyo leads each cloud back the way it came, so the endless loop has no jump.
    Tween::Shift(puff, {cloud.drift, 0}, 9s).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  }
  auto& glints = kit::Twinkle(*scenery_, {700, 260});
  glints.At({0.5f, 0.33f}, 0, 0);
  glints.Style().colors = {kWhite};
}

void LoadingUI::OnEnable() {
  // The screen starts out still, with its scenery hidden, until PlayLoadingAnim is called.
  StopLoadingAnim();
  bar_->GetLabel().SetText("LOADING ...");
  EventCenter::AddListener(LoadingEvent::AgreeGDPR, WhileEnabled(), [this] { AgreeGDPRNext(); });
}

void LoadingUI::PlayLoadingAnim() {
  kit::FadeIn(scenery_->SetActive(true));
  Tween::Punch(*wordmark_, 0.08f, 0.5s);
  kit::Hover(*wordmark_, 12);
}

void LoadingUI::StopLoadingAnim() {
  scenery_->SetActive(false);
  Tween::KillAll(wordmark_);
}

void LoadingUI::SetTargetProgress(int progress, bool canComplete) {
  tarProgress_ = progress;
  isLoadingStart_ = true;
  loadingCanComplete_ = canComplete;
}

void LoadingUI::Update() {
  // Tested before the filling, which may set Full in this same call: the full bar thus gets a
  // frame of its own before a pop-up opens or levels load.
  if (stage_ == Stage::Full) WaitOneFrame();
  if (stage_ == Stage::Filling && isLoadingStart_) UpdateLoading();
}

void LoadingUI::UpdateLoading() {
  // Fast until 10 short of the target, then slow: towards 100, a bar at 88 goes to 92 and then to
  // 94.
  const int step = curProgress_ < tarProgress_ - kSlowStretch ? kFastStep : kSlowStep;
  // The bar never passes its target, and a target below the current progress pulls it back at
  // once.
  curProgress_ = std::min(curProgress_ + step, tarProgress_);
  bar_->SetValue(static_cast<float>(curProgress_) / kFull);
  bar_->GetLabel().SetText(fmt::format("LOADING {}%", curProgress_));
  // Without leave to complete, even a bar at 100 waits here until a later SetTargetProgress gives
  // it.
  if (!loadingCanComplete_ || curProgress_ < kFull) return;
  stage_ = Stage::Full;
  OnLoadingComplete.CallAndClear();
}

void LoadingUI::WaitOneFrame() {
  stage_ = Stage::Finished;
  // When the pop-up opens, the AgreeGDPR event that OnEnable listens for calls AgreeGDPRNext
  // instead.
  if (!GDPRpopView::TryShowGDPRView()) AgreeGDPRNext();
}

void LoadingUI::AgreeGDPRNext() {
  const auto& languages = MultiLanguageManager::Instance();
  if (languages.IfUseSysDefaultLanguage()) return ShowLanguagePanel();
  const std::string code = languages.GetCurLanguageType();
  const bool isLocal = MultiLanguageManager::IsLocalCrossData(code);
  // On true the screen stays until the callback closes it. On false the player is offered the
  // languages, since nothing else would lead on from the full bar.
  if (GameConfigManager::Instance().LoadCrossData(code, isLocal, [this] { DestroyUI(); })) return;
  Logging::Error("The levels of the language {} cannot be loaded", code);
  ShowLanguagePanel();
}

void LoadingUI::ShowLanguagePanel() {
  kit::FadeOut(*bar_);
  auto& choice = Add<FirstLanguageChoice>("languages");
  choice.OnListToggled.Add(this, [this](bool open) { PlayClip(*this, open ? "toggleup" : "toggledown"); });
  // Here the choice closes the screen, in place of the load callback above.
  choice.OnChosen.Add(this, [this] { DestroyUI(); });
  SoundManager::PlayBgMusic();
}

void LoadingUI::DestroyUI() {
  StopLoadingAnim();
  // Raised before the fade, so what comes next can be set up behind the screen. It is still active
  // then, and LoadingComponet::IsLoading stays true until the fade has ended.
  OnUIClose.CallAndClear();
  Tween::Fade(*this, 0, kCloseTime).OnComplete([this] {
    SetActive(false);
    Find<Image>("backdrop")->SetPicture("");  // The screen is kept, but never shows again.
  });
}
