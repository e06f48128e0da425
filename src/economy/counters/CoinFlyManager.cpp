/*
 * Plays the coin sound and hands each flight on to the `CoinFlyLayer` panel, which does the
 * flying.
 */
#include "economy/counters/CoinFlyManager.h"

#include "resources/sound/SoundManager.h"
#include "resources/sound/SoundNames.h"
#include "ui/panel/UIManager.h"

void CoinFlyManager::FlyIcon(OwnerRef owner, int num, Vec2 start, int coinNumber, ShopBtnBase* target, Seconds flyTime,
                             std::function<void(int)> onStep, Action onComplete) {
  SoundManager::PlaySound(SOUND_NAME::CommonCoinCollect);
  FlyLayer().PlayFlyIcons(std::move(owner), num, start, coinNumber, target, flyTime, std::move(onStep),
                          std::move(onComplete));
}

void CoinFlyManager::FlyIcon(OwnerRef owner, const CoinFlyLayer::IconImages& images, Seconds flyTime, Action callback) {
  SoundManager::PlaySound(SOUND_NAME::CommonCoinCollect);
  FlyLayer().PlayCoinsFly(std::move(owner), images, flyTime, std::move(callback));
}

// The panel is asked for at each flight and not remembered, so no pointer kept here can outlast a
// closed layer.
CoinFlyLayer& CoinFlyManager::FlyLayer() { return *UI().ShowPanel<CoinFlyLayer>(); }
