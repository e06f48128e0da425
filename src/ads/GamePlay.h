#pragma once

#include <cstdint>

#include "core/Singleton.h"
#include "engine/Timer.h"

/// Follows the player's comings and goings: it may show an interstitial on the return from the background, and reports
/// the time played on the day of installation. Start-up creates it, which counts as entering the game.
class GamePlay : public Singleton<GamePlay> {
 public:
  GamePlay();

  void OnEnterBackGround();
  /// `isEnterGame`: start-up has initialised the game's data.
  void TryPlayToForeGroundInterstitialAd(bool isEnterGame);
  void StartOnlineCheck();

 private:
  bool CheckPlayCondition() const;

  // Unix seconds.
  int64_t lastEnterBackGroundTime_ = 0;
  int64_t enterGameTime_;
  Timer wait_;
};
