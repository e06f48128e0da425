/*
 * Shows the timed airship's state on its home button and opens the pop that fits the state on a
 * tap. RefreshUI reads the state from the manager and switches between the progress bar of the
 * preparation and the countdown of the flight, with curState_ keeping a repeated event from
 * playing the clips again. The countdown runs on one named interval timer, which is dropped on
 * disable and added again on enable. While a progress effect is on its way on the home page,
 * isHomeEffectReadyMark_ holds the bar one level back until a second event lets it advance.
 */
#include "activities/airship/AirShipBtn.h"

#include "activities/airship/AcAirShipManager.h"
#include "activities/airship/AirShipIds.h"
#include "activities/airship/AirShipPops.h"
#include "core/TimerManager.h"
#include "core/Tools.h"
#include "resources/sound/SoundManager.h"
#include "ui/anim/DoTweenHelper.h"
#include "ui/kit/Kit.h"

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 progress{0, -54};
  /// The airship's own place on its disc.
  Vec2 icon{0, 4};
  /// The disc's.
  Vec2 glow{0, 9};
} kPlaces;

constexpr float kGlowSize = 230, kSweepSize = 60, kSweepReach = 44, kLift = 10, kLean = -8, kBob = 4;

constexpr std::string_view kButtonTimer = "UIAirShipBtnLeftTimer";
constexpr Seconds kTimeUpdate = 1s, kProgressTweenTime = 0.6s;

AcAirShipManager& Manager() { return AcAirShipManager::Instance(); }

}  // namespace

AirShipBtn::AirShipBtn() : Entry("Game/AirShip/airship_infinity", [this] { OnClick(); }) {}

void AirShipBtn::Build() {
  progress_ = &Add<kit::Bar>("progress", Vec2{104, 26}, kit::Blue);
  progress_->SetPosition(kPlaces.progress);
  bgCanvasGroup_ = GetIcon().Parent();
  // A halo around the disc, behind it.
  infinitePane_ = &kit::Icon(Face(), "infinite", "Kit/glow", kGlowSize);
  // The first place among the siblings is what draws the halo behind the disc.
  infinitePane_->SetColor(kit::Blue.top).SetSiblingIndex(0);
  infinitePane_->SetPosition(kPlaces.glow).SetAlpha(0);
  timeTextPane_ = Find("tag");
  lightSweep_ = &kit::Icon(GetIcon(), "light_sweep", "Kit/glow", kSweepSize);
  lightSweep_->SetColor(kWhite.WithAlpha(0.85f)).SetActive(false);
  AddClips();
  // This listener belongs to the button itself and not to WhileEnabled(), as RefreshUI is also
  // what makes a hidden entry active.
  EventCenter::AddListener(AirShipEvent::InfinityAirshipState, this, [this] { RefreshUI(); });
  EventCenter::AddListener(AirShipEventKeys::EventRefreshHomeMainAirShip, this, &AirShipBtn::OnHomeMainRefreshProgress);
}

// The clips are all the button's own, on tracks of their own where they play side by side.
void AirShipBtn::AddClips() {
  Image& airship = GetIcon();
  // The airship comes up to its full size as its flight begins.
  AddClip(
      *this, "asScale",
      [&airship](Tween clip) { clip.Append(Tween::Scale(airship, 1, 0.45s).From(0.6f).SetEase(Ease::OutBack)); }, 1);
  // The progress of the preparation gives way to the time left and the glow of the flight.
  AddClip(*this, "play", [this](Tween clip) {
    // These fades leave the bar invisible and the time and glow visible. ShowPreparing sets the
    // opposite values when the state goes back.
    clip.Append(Tween::Fade(*progress_, 0, 0.3s))
        .Join(Tween::Fade(*timeTextPane_, 1, 0.3s).SetDelay(0.15s))
        .Join(Tween::Fade(*infinitePane_, 1, 0.5s).From(0))
        .Join(Tween::Scale(*infinitePane_, 1, 0.5s).From(0.4f).SetEase(Ease::OutBack));
  });
  // It lifts off, leaning into the wind, and then settles with a bob or two.
  AddClip(
      *this, "play3",
      [&airship](Tween clip) {
        clip.Append(Tween::Move(airship, kPlaces.icon + Vec2{0, kLift}, 0.35s).SetEase(Ease::OutQuad))
            .Join(Tween::Rotate(airship, kLean, 0.35s).SetEase(Ease::OutQuad));
      },
      2);
  AddClip(
      *this, "play2",
      [&airship](Tween clip) {
        // This undoes the lift and the lean of "play3", so it has to follow that clip. The even
        // number of yoyo loops ends the bob at its starting height, after 4 times 0.35, or 1.4
        // seconds.
        clip.Append(Tween::Move(airship, kPlaces.icon, 0.5s).SetEase(Ease::OutBack))
            .Join(Tween::Rotate(airship, 0, 0.5s).SetEase(Ease::OutBack))
            .Append(
                Tween::Shift(airship, {0, kBob}, 0.35s).From(0).SetEase(Ease::InOutSine).SetLoops(4, LoopType::Yoyo));
      },
      2);
  // The notice points at the button: it comes out of the dark, and a light sweeps over the airship.
  AddClip(
      *this, "AirSpot",
      [this, &airship](Tween clip) {
        // The light starts at 0.3 seconds and makes two passes of 0.55, so it is finished at 1.4
        // seconds, which is when AirInfoBack hides it.
        clip.Append(Tween::Fade(*bgCanvasGroup_, 1, 0.35s).From(0))
            .Join(Tween::Fade(airship, 1, 0.35s).From(0))
            .Join(Tween::Punch(airship, 0.25f, 0.6s))
            .Insert(0.25s, Tween::Fade(*progress_, 1, 0.35s).From(0))
            .InsertCallback(0.1s, [this] { kit::Sparkle(*this, WorldPosition(), 12, 160); })
            .Insert(0.3s, Tween::Move(*lightSweep_, {kSweepReach, 0}, 0.55s)
                              .From(Vec2{-kSweepReach, 0})
                              .SetEase(Ease::InOutSine)
                              .SetLoops(2));
      },
      3);
}

// OnDisable removed the timer, and RefreshUI returns early when the state is unchanged. A running
// countdown therefore has to be redrawn and restarted here.
void AirShipBtn::OnEnable() {
  Entry::OnEnable();
  if (curState_ == InfinityAirshipState::Activate) {
    UpdateTime();
    TryAddUpdateTimeListener();
  }
  RefreshUI();
}

void AirShipBtn::OnDisable() {
  Entry::OnDisable();
  TimerManager::Instance().RemoveIntervalDetectorListener(std::string(kButtonTimer));
}

void AirShipBtn::RefreshUI(bool forced) {
  const InfinityAirshipState state = Manager().GetInfinityAirshipState();
  if (!forced && state == curState_) return;
  // The state is stored before SetActive: if that call runs OnEnable, the RefreshUI inside it
  // finds the same state and returns without playing the clips twice.
  curState_ = state;
  switch (state) {
    case InfinityAirshipState::Activate: {
      SetActive(true);
      DoTweenHelper::PlayTween(*this, "asScale");
      DoTweenHelper::PlayTween(*this, "play");
      DoTweenHelper::PlayTween(*this, "play3", [this] { DoTweenHelper::PlayTween(*this, "play2"); });
      // The event goes out before the countdown is read, so that a countdown started by a listener
      // is already seen. Below one second the caption falls back to the left time.
      EventCenter::Send(AirShipEvent::TryActiveInfiAirshipCountDown);
      const int64_t countdown = Manager().GetCountDownTime();
      SetCaption(Tools::UniversalSecondsToTimeStr(countdown < 1 ? Manager().GetLeftTime() : countdown));
      TryAddUpdateTimeListener();
      break;
    }
    case InfinityAirshipState::Wait2Activate:
      SetActive(true);
      ShowPreparing();
      // While it waits to be activated the bar is drawn full, whatever number of levels the
      // manager reports.
      RefreshProgress(true, false);
      break;
    case InfinityAirshipState::Prepare:
      SetActive(true);
      ShowPreparing();
      RefreshProgress(false, false);
      TimerManager::Instance().RemoveIntervalDetectorListener(std::string(kButtonTimer));
      break;
    default:
      // Pending item time keeps the entry in sight.
      if (!Manager().CanShowAirShipBtn()) SetActive(false);
      break;
  }
}

void AirShipBtn::UpdateTime() { SetCaption(Tools::UniversalSecondsToTimeStr(Manager().GetCountDownTime())); }

// Removing the name first keeps a single listener, since both OnEnable and RefreshUI can ask for
// it.
void AirShipBtn::TryAddUpdateTimeListener() {
  auto& timers = TimerManager::Instance();
  timers.RemoveIntervalDetectorListener(std::string(kButtonTimer));
  timers.AddIntervalDetectorListener(WhileEnabled(), std::string(kButtonTimer), kTimeUpdate, [this] { UpdateTime(); });
}

void AirShipBtn::RefreshProgress(bool isFull, bool animated) {
  // A redraw now would show the new level before the effect has arrived, so the bar keeps the
  // value set by OnHomeMainRefreshProgress.
  if (isHomeEffectReadyMark_) return;
  // At least 1, because the bar's value is divided by it.
  const int total = std::max(1, Manager().InfiAirshipTotalPrepareLevels());
  RefreshProgressValue(isFull ? total : Manager().InfiAirshipPrepareLevels(), total, animated);
}

// The event comes in two forms. With a first parameter it holds the bar one level back: at 3 of 5
// levels it shows 2/5 and a value of 0.4. Without one it releases the hold and counts from 2 up to
// 3.
void AirShipBtn::OnHomeMainRefreshProgress(const EventObj& event) {
  isHomeEffectReadyMark_ = !event.Param1.IsEmpty();
  if (isHomeEffectReadyMark_) {
    const int total = std::max(1, Manager().InfiAirshipTotalPrepareLevels());
    const int before = std::max(0, Manager().InfiAirshipPrepareLevels() - 1);
    progress_->SetValue(static_cast<float>(before) / static_cast<float>(total));
    kit::SetCaption(progress_->GetLabel(), fmt::format("{}/{}", before, total));
    return;
  }
  RefreshProgress(false, true);
}

void AirShipBtn::RefreshProgressValue(int value, int total, bool animated) {
  const auto show = [this, total](float number) {
    progress_->SetValue(number / static_cast<float>(total));
    // The cast drops the fraction, so the caption stays at 2/5 while the bar fills and changes to
    // 3/5 only when the number reaches 3.
    kit::SetCaption(progress_->GetLabel(), fmt::format("{}/{}", static_cast<int>(number), total));
  };
  if (!animated) return show(static_cast<float>(value));
  Tween::Number(WhileEnabled(), static_cast<float>(value - 1), static_cast<float>(value), kProgressTweenTime, show);
}

void AirShipBtn::ShowPreparing() {
  infinitePane_->SetAlpha(0);
  timeTextPane_->SetAlpha(0);
  progress_->SetAlpha(1);
}

// The parts are made transparent before the button is activated, so they do not flash at full
// strength before "AirSpot" fades them in.
void AirShipBtn::AirInfoBack() {
  lightSweep_->SetActive(true);
  for (Node* group : {static_cast<Node*>(progress_), bgCanvasGroup_, static_cast<Node*>(&GetIcon())})
    group->SetAlpha(0);
  SetActive(true);
  DoTweenHelper::PlayTween(*this, "AirSpot");
  Timer::After(this, dailyToHideLightSweep, [this] { lightSweep_->SetActive(false); });
}

// The state is asked for afresh instead of taken from curState_, so a tap follows the manager even
// if the button has not been redrawn yet.
void AirShipBtn::OnClick() {
  switch (Manager().GetInfinityAirshipState()) {
    case InfinityAirshipState::Activate:
      UI().ShowPanel<AirShipPop>(AirShipPop::AirShipPopStyle::AirShipTimePop);
      break;
    case InfinityAirshipState::Wait2Activate:
      UI().ShowPanel<AirShipRewardPop>();
      break;
    case InfinityAirshipState::Prepare:
      UI().ShowPanel<AirShipPop>(AirShipPop::AirShipPopStyle::AirShipLevelPop);
      break;
    default:
      break;
  }
}
