#include "activities/airship/AirShipBtn.h"

#include "activities/airship/AcAirShipManager.h"
#include "activities/airship/AirShipPops.h"
#include "core/TimerManager.h"
#include "core/Tools.h"
#include "resources/sound/SoundManager.h"
#include "ui/kit/Kit.h"

namespace {

/// Where its parts stand, from their anchors.
constexpr struct { Vec2 progress{0, -54}; } kPlaces;

constexpr std::string_view kBtnTimer = "UIAirShipBtnLeftTimer";
constexpr Seconds kTimeUpdate = 1s, kProgressTweenTime = 0.6s;

AcAirShipManager& Manager() { return AcAirShipManager::Instance(); }

}  // namespace

AirShipBtn::AirShipBtn() : Entry("Game/AirShip/airship_infinity", [this] { OnClick(); }) {}

void AirShipBtn::Build() {
  progress_ = &Add<kit::Bar>("progress", Vec2{104, 26}, kit::Blue);
  progress_->SetPosition(kPlaces.progress);
  AddClip(GetIcon(), "play", [this](Tween clip) {
    clip.Append(Tween::Shift(GetIcon(), {0, 6}, 0.8s).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo));
  });
  AddClip(
      GetIcon(), "AirSpot", [this](Tween clip) { clip.Append(Tween::Punch(GetIcon(), 0.25f, 0.6s)); }, 1);
  EventCenter::AddListener(AirShipEvent::InfinityAirshipState, this, [this] { RefreshUI(); });
  EventCenter::AddListener(EventKeys::EventRefreshHomeMainAirShip, this, &AirShipBtn::OnHomeMainRefreshProgress);
}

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
  TimerManager::Instance().RemoveIntervalDetectorListener(std::string(kBtnTimer));
}

void AirShipBtn::RefreshUI(bool forced) {
  const InfinityAirshipState state = Manager().GetInfinityAirshipState();
  if (!forced && state == curState_) return;
  curState_ = state;
  switch (state) {
    case InfinityAirshipState::Activate: {
      SetActive(true);
      progress_->SetActive(false);
      PlayClip(GetIcon(), "play");
      EventCenter::Send(AirShipEvent::TryActiveInfiAirshipCountDown);
      const int64_t countdown = Manager().GetCountDownTime();
      SetCaption(Tools::UniversalSecondsToTimeStr(countdown < 1 ? Manager().GetLeftTime() : countdown));
      TryAddUpdateTimeListener();
      break;
    }
    case InfinityAirshipState::Wait2Activate:
      SetActive(true);
      progress_->SetActive(true);
      SetCaption(kit::Key("airship_entry_ready"));
      RefreshProgress(true, false);
      break;
    case InfinityAirshipState::Prepare:
      SetActive(true);
      progress_->SetActive(true);
      SetCaption(kit::Key("airship_entry"));
      RefreshProgress(false, false);
      TimerManager::Instance().RemoveIntervalDetectorListener(std::string(kBtnTimer));
      break;
    default:
      // Pending item time keeps the entry in sight.
      if (!Manager().CanShowAirShipBtn()) SetActive(false);
      break;
  }
}

void AirShipBtn::UpdateTime() { SetCaption(Tools::UniversalSecondsToTimeStr(Manager().GetCountDownTime())); }

void AirShipBtn::TryAddUpdateTimeListener() {
  auto& timers = TimerManager::Instance();
  timers.RemoveIntervalDetectorListener(std::string(kBtnTimer));
  timers.AddIntervalDetectorListener(WhileEnabled(), std::string(kBtnTimer), kTimeUpdate, [this] { UpdateTime(); });
}

void AirShipBtn::RefreshProgress(bool isFull, bool animated) {
  if (isHomeEffectReadyMark_) return;
  const int total = std::max(1, Manager().InfiAirshipTotalPrepareLevels());
  RefreshProgressValue(isFull ? total : Manager().InfiAirshipPrepareLevels(), total, animated);
}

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
    kit::SetCaption(progress_->GetLabel(), fmt::format("{}/{}", static_cast<int>(number), total));
  };
  if (!animated) return show(static_cast<float>(value));
  Tween::Number(WhileEnabled(), static_cast<float>(value - 1), static_cast<float>(value), kProgressTweenTime, show);
}

void AirShipBtn::AirInfoBack() {
  SetActive(true);
  PlayClip(GetIcon(), "AirSpot");
  kit::Sparkle(*this, WorldPosition(), 12, 160);
}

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
