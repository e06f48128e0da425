#pragma once

#include "activities/airship/AirShipModes.h"
#include "ui/kit/Entry.h"

namespace kit {
class Bar;
}

/// The timed airship's entry on the home page: the levels that prepare it, then the time that it has left.
class AirShipBtn : public kit::Entry {
 public:
  /// How long the light sweeps over the airship when the notice points at it.
  static constexpr Seconds dailyToHideLightSweep = 1.4s;

  AirShipBtn();

  /// Redraws for a new state; `forced` also for the same one.
  void RefreshUI(bool forced = false);
  /// Draws the eye to the button when the notice closes.
  void AirInfoBack();

 private:
  void Build() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnClick();
  void UpdateTime();
  void TryAddUpdateTimeListener();
  void RefreshProgress(bool isFull, bool animated);
  void RefreshProgressValue(int value, int total, bool animated);
  void OnHomeMainRefreshProgress(const EventObj& event);

  /// The designed tweens, by their names.
  void AddClips();
  /// The progress in place of the time and the glow of the flight, which "play" brings back.
  void ShowPreparing();

  kit::Bar* progress_ = nullptr;
  /// The glow of the timed flight and the pill of its time left, the disc behind the airship, and the light that
  /// sweeps over it.
  Node *infinitePane_ = nullptr, *timeTextPane_ = nullptr, *bgCanvasGroup_ = nullptr, *lightSweep_ = nullptr;
  InfinityAirshipState curState_ = InfinityAirshipState::Invalid;
  bool isHomeEffectReadyMark_ = false;
};
