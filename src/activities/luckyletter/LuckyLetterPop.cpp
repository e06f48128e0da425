/*
 * Announces a lucky-letter window in a popup and then shows its remaining seconds on a countdown.
 * The two classes hold no pointer to each other: OnGo sends the coin's world position on the bus,
 * and an enabled countdown flies a coin from there to itself. The coin's arrival starts the count.
 * RefreshLuckyLetter covers the other ways in, on enabling and on return from a pause, and keeps
 * the countdown hidden while the announcement is still due.
 */
#include "activities/luckyletter/LuckyLetterPop.h"

#include "activities/luckyletter/ActivityLuckyLetter.h"
#include "activities/luckyletter/LuckyLetterIds.h"
#include "core/EventCenter.h"
#include "core/EventKeys.h"
#include "core/Tools.h"
#include "economy/rewards/OpenGiftBoxItemVisual.h"
#include "engine/anim/Animator.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Particles.h"
#include "resources/GameDynamicRes.h"
#include "resources/sound/SoundManager.h"
#include "resources/tweengraph/TweenGraphView.h"
#include "ui/UITools.h"
#include "ui/kit/Entry.h"
#include "ui/kit/Kit.h"
#include "ui/panel/HomeRoute.h"
#include "ui/popups/PopOperationManager.h"

REGISTER_PANEL(LuckyLetterPop, PanelLayer::PopFunc, PanelEffect::Black);
// With the back key refused and no close button, the dialog's own button is the way on, and so
// OnGo gets to run.
PANEL_BACK_KEY(LuckyLetterPop, Refused, refusal::kOwnButtons);

namespace {

/// Where its parts stand, from their anchors.
constexpr struct { Vec2 point{-6, -6}; } kPlaces;

// May be null; both users test for it.
ActivityLuckyLetter* Lucky() { return ActivityManager::Instance().LuckyLetter(); }

}  // namespace

void LuckyLetterPop::Build() {
  auto& body =
      kit::Dialog(*this, kit::Key("lucky_letter_title"), {.width = 620, .tone = kit::Gold, .closeButton = false});
  auto& stage = body.Add("stage").Sized(360, 220);
  kit::Rays(stage, 320);
  auto& tile = kit::Plate(stage, "tile", kit::Raised(kit::Gold, 28, 10), {150, 150});
  kit::Text(tile, "letter", "A", kit::Headline(96, kit::Coral), 130);
  point_ = &kit::Icon(tile, "coin", "UIImage/dynamic/item/itm_11", 64);
  point_->SetAnchor(Align::TopRight).SetPosition(kPlaces.point);
  kit::Paragraph(body, kit::Key("lucky_letter_text"), 32);
  kit::Button(body, "ok", kit::Green, kit::Key("lucky_letter_go"), [this] { OnGo(); });
}

void LuckyLetterPop::OnOpen(const PanelData&) { PlayAnimatorShow(); }

// The coin's position is read before Close, while the popup still stands. The popup queue moves on
// last, after this panel has been told to close.
void LuckyLetterPop::OnGo() {
  SoundManager::PlaySound("button_close");
  EventCenter::Send(LuckyLetterEventKeys::EventLuckyLetterActive, point_->WorldPosition());
  Close();
  PopOperationManager::Instance().TryShow();
}

// ---- The countdown

namespace {

constexpr float kFlyIconSize = 160;
constexpr auto kArriveFlow = "button_particle_left";

}  // namespace

void ActivityCountDown::Build() {
  node_ = &Add("countdown");
  text_ = &kit::TimeTag(*node_, "lucky_time");
  goFx_ = &Add<Particles>("splash", ParticleStyle{.picture = "Kit/sparkle",
                                                  .colors = {kit::Gold.top, kWhite},
                                                  .life = {0.3f, 0.6f},
                                                  .speed = {160, 320},
                                                  .size = {18, 34},
                                                  .speedKept = 0.3f,
                                                  .endScale = 0.2f,
                                                  .burst = 12});
  goFx_->Sized(200, 50);
  // PlaySplash chains these two clips by the same group numbers, 4 and then 5.
  AddClip(*node_, UITools::Group(4), [this](Tween clip) { clip.Append(Tween::Punch(*node_, 0.25f, 0.5s)); });
  AddClip(*node_, UITools::Group(5), [this](Tween clip) { clip.Append(Tween::Flash(*node_, 0, 0.3s).From(0.6f)); });
  AddComponent<TweenGraphView>("ActivityCountDown");
}

// The countdown enabled last becomes the landing place for its kind of screen, home or other, as
// judged at this moment.
void ActivityCountDown::OnEnable() {
  (HomeRoute::IsShown() ? homeAnimTransform : animTransform) = Weak<Node>(this);
  EventCenter::AddListener(LuckyLetterEventKeys::EventLuckyLetterActive, WhileEnabled(), [this](const EventObj& event) {
    if (const auto from = event.Param1.If<Vec2>()) FlyIcon(*from);
  });
  EventCenter::AddListener(ActivityCountDownEvent::PlayArrvieEffect, WhileEnabled(), [this] {
    SoundManager::PlaySound("com_reward");
    Get<TweenGraphView>()->Play(kArriveFlow);
  });
  // A false or missing pause flag means the app is back. The count knows only its own ticks, so it
  // is taken anew from the activity.
  EventCenter::AddListener(ApplicationEvent::OnPause, WhileEnabled(), [this](const EventObj& event) {
    if (!event.Param1.Or(false)) RefreshLuckyLetter();
  });
  Timer::Every(WhileEnabled(), 1s, [this] {
    // A hidden countdown does not tick. From 1 the tick goes to 0, WriteText hides the node, and
    // later ticks stop here.
    if (leftTime_ <= 0 || !node_->IsActive()) return;
    --leftTime_;
    WriteText();
  });
  RefreshLuckyLetter();
}

// A coin in flight does not outlast the disabling; the next OnEnable settles the display through
// RefreshLuckyLetter.
void ActivityCountDown::OnDisable() {
  if (Image* icon = goIcon_.Get()) icon->Destroy();
}

void ActivityCountDown::FlyIcon(Vec2 from) {
  // One coin at a time: a second event replaces the one in flight.
  if (Image* old = goIcon_.Get()) old->Destroy();
  auto& icon = Add<Image>("flying_coin", GameDynamicRes::LuckLetterCoin);
  goIcon_ = &icon;
  icon.Sized(kFlyIconSize, kFlyIconSize).SetWorldPosition(from);
  Tween::Scale(icon, 0.5f, 0.5s);
  // The count starts on arrival, after the 0.2 s flight, whatever is left of the 0.5 s scaling.
  Tween::MoveWorld(icon, node_->WorldPosition(), 0.2s).SetEase(Ease::Linear).OnComplete([this, &icon] {
    icon.Destroy();
    StartCountDown();
    PlaySplash();
  });
}

void ActivityCountDown::RefreshLuckyLetter() {
  ActivityLuckyLetter* lucky = Lucky();
  if (!lucky || !lucky->IsActivityOpen()) {
    leftTime_ = 0;
    node_->SetActive(false);
    return;
  }
  // The announcement is still due: its coin brings the countdown in.
  if (lucky->CanPopActiveUI()) {
    // Hiding the node also holds the tick, so leftTime_ can stay as it is until the coin lands.
    node_->SetActive(false);
    return;
  }
  StartCountDown();
  if (IsActiveInHierarchy()) PlaySplash();
}

void ActivityCountDown::StartCountDown() {
  ActivityLuckyLetter* lucky = Lucky();
  leftTime_ = lucky ? lucky->CountDownTime() : 0;
  WriteText();
}

void ActivityCountDown::PlaySplash() {
  goFx_->Play();
  PlayClip(*node_, UITools::Group(4), [this] { PlayClip(*node_, UITools::Group(5)); });
}

// Also the one place that shows the node again after a refresh hid it: 1 second left still shows,
// 0 hides.
void ActivityCountDown::WriteText() {
  node_->SetActive(leftTime_ >= 1);
  if (leftTime_ < 1) return;
  // Above the play button, it says what it counts, and in the words of every other countdown.
  kit::SetCaption(*text_, kit::Key("lucky_letter_time", Tools::TimeLeftText(leftTime_)));
}
