/*
 * Fades in a dimming with an arrow, a tip and a button, and turns taps and the back key into one
 * of the caller's callbacks. The ways out meet in Answer. Unless the arguments or the owner are
 * missing, the panel stays open afterwards, so closing it is up to the callback.
 */
#include "ui/guide/BtnGuideUI.h"

#include "ui/guide/GuideParts.h"
#include "ui/kit/Kit.h"

REGISTER_PANEL(BtnGuideUI, PanelLayer::Top);

namespace {

constexpr Seconds kFadeInTime = 0.2s, kFadeOutTime = 0.05s, kButtonDelay = 0.2s, kFollowTime = 5s;
/// From what it points at to the middle of the arrow.
constexpr float kArrowDistance = 104;

float ArrowDegrees(Vec2 direction) {
  for (const float degrees : {90.0f, 180.0f, 270.0f}) {
    if (Distance(direction, Vec2::FromAngle(degrees)) < 1e-5f) return degrees;
  }
  return 0;
}

}  // namespace

void BtnGuideUI::Build() {
  auto& veil = Add<GuideVeil>("bg");
  veil.OnTap.Add(this, [this] { Leave(); });
  bg_ = &veil;
  bgBtn_ = &Add<kit::Tappable>("continue", Vec2{}, [this] { Answer(args_.onBgBtn); }).Stretch();
  content_ = &Add("content");
  arrow_ = &content_->Add("pointer");
  // Set back along its own axis, the arrow swings round the target as its parent turns: at 90
  // degrees it stands 104 below and points up.
  AddGuideArrow(*arrow_).At(-kArrowDistance, 0);
  textBg_ = &content_->Add<GuideGirl>("tip");
  btn_ = &kit::Button(*content_, "ok", kit::Green, kit::Key(GuideGirl::kDefaultButtonKey), [this] { OnBtn(); });
  AddClip(*this, "hide", [this](Tween clip) { clip.Append(kit::FadeOut(*bg_)).Join(kit::FadeOut(*content_)); });
}

void BtnGuideUI::OnOpen(const PanelData& data) {
  const auto* args = data.If<BtnGuideUIArgs>();
  bg_->SetAlpha(0);
  content_->SetAlpha(0);
  if (!args) return Close();
  args_ = *args;
  InitView();
}

void BtnGuideUI::InitView() {
  Tween::Sequence(WhileOpen())
      .Append(Tween::Fade(*bg_, args_.alpha, kFadeInTime))
      .Join(Tween::Fade(*content_, 1, kFadeInTime));
  // The arrow is placed again on each update, to keep up with a target that moves, and stays put
  // after five seconds.
  Timer::Register(WhileOpen(), kFollowTime,
                  {.onComplete = [this] { MoveArrow(); }, .onUpdate = [this](float) { MoveArrow(); }});
  arrow_->SetRotation(ArrowDegrees(args_.arrowDir));
  textBg_->SetPosition(args_.textPos).SetActive(args_.showText);
  if (args_.showText) textBg_->Say(args_.textKey);
  btn_->SetPosition(args_.btnPos).SetActive(args_.showBtn);
  bgBtn_->SetActive(args_.showBgBtn);
  ResumeUIClick();
}

void BtnGuideUI::MoveArrow() {
  if (args_.getArrowPos && args_.owner.IsAlive()) arrow_->SetWorldPosition(args_.getArrowPos());
}

void BtnGuideUI::OnBtn() {
  DisableUIClick();
  // Ends a fade-in still under way, which would work against the fade-out. The 0.2 s wait below
  // outlasts that 0.05 s fade, so the guide is out of sight when the callback runs.
  Tween::KillAll(WhileOpen());
  Tween::Sequence(WhileOpen()).Append(Tween::Fade(*bg_, 0, kFadeOutTime)).Join(Tween::Fade(*content_, 0, kFadeOutTime));
  Timer::After(WhileOpen(), kButtonDelay, [this] {
    ResumeUIClick();
    Answer(args_.onBtn);
  });
}

void BtnGuideUI::Leave() {
  if (!IsOpen() || IsClosing()) return;
  if (args_.onLeave) return Answer(args_.onLeave);
  if (args_.showBgBtn) return Answer(args_.onBgBtn);
  if (args_.showBtn) OnBtn();
}

// Taken by value, so that the running callback survives if it opens the guide anew and args_ is
// replaced.
void BtnGuideUI::Answer(Action callback) {
  if (!args_.owner.IsAlive()) return Close();
  if (callback) callback();
}
