/*
 * Takes one effect from its table row through ready, pending, playing and finished. The flag
 * playing_ turns a second Play or Finish into nothing, so the two signals come in pairs, and each
 * goes out before the subclass's own hook.
 */
#include "ui/effects/AHomeEffect.h"

#include "config/tables/InterfaceTables.h"
#include "ui/effects/HomeEffectManager.h"
#include "ui/panel/HomeRoute.h"

bool AHomeEffect::Init() {
  const DataHome_Effect* config = DataHome_Effect::Get(effectId_);
  if (!config) return false;
  group_ = config->group;
  order_ = config->order;
  nextDelay_ = Seconds(config->next_delay);
  canBreak_ = config->can_break > 0;
  return true;
}

bool AHomeEffect::IsValid() { return HomeRoute::IsMainPageInView(); }

void AHomeEffect::Ready() {
  isReady_ = true;
  OnReady();
}

void AHomeEffect::Play(Seconds delayTime) {
  Cancel();
  playTimer_ = Timer::After(this, delayTime, [this] { Play(); });
}

// Cancel goes first, so that an early start leaves no timer to fire afterwards.
void AHomeEffect::Play() {
  Cancel();
  if (std::exchange(playing_, true)) return;
  playCallBack();
  OnPlay();
}

bool AHomeEffect::Cancel() {
  const bool pending = playTimer_.IsRunning();
  playTimer_.Cancel();
  return pending;
}

void AHomeEffect::Finish(bool forceFinish) {
  if (!std::exchange(playing_, false)) return;
  HomeEffectManager::Log("SingleEffectFinished {0} {1}", effectId_, forceFinish);
  // Cleared before the signal, because a listener may start a new run that makes this effect ready
  // again.
  isReady_ = false;
  finishCallBack();
  OnFinish(forceFinish);
}
