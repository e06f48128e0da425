/*
 * Creates the lucky letter and the coin bank, keeps them by kind, and passes start-up and day
 * changes on to them. Init has to fill the map before Start, which only walks the entries already
 * there.
 */
#include "activities/legacy/ActivityManager.h"

#include "activities/coinbank/ActivityCoinBank.h"
#include "activities/luckyletter/ActivityLuckyLetter.h"
#include "core/TimerManager.h"

void ActivityManager::Init() {
  TimerManager::Instance().AddCrossNatureDayListener(this, "old_activitymanager_changeday", [this] { OnChangeDay(); });
  // In this order; each takes its place in mActivityDatas.
  Add(ActivityType::LuckyLetter, std::make_unique<ActivityLuckyLetter>());
  Add(ActivityType::CoinBank, std::make_unique<ActivityCoinBank>());
}

void ActivityManager::Add(ActivityType type, std::unique_ptr<ActivityBase> activity) {
  mActivityDatas.insert_or_assign(type, std::move(activity));
}

void ActivityManager::Start() {
  for (const auto& [type, activity] : mActivityDatas) activity->Start();
}

void ActivityManager::OnChangeDay() {
  for (const auto& [type, activity] : mActivityDatas) activity->TryInvokeChangeDay();
}

// The cast is unchecked and relies on Init storing an ActivityCoinBank under this kind; a null
// from GetActivity stays null. LuckyLetter depends on its own entry in the same way.
ActivityCoinBank* ActivityManager::CoinBank() const {
  return static_cast<ActivityCoinBank*>(GetActivity(ActivityType::CoinBank));
}

ActivityLuckyLetter* ActivityManager::LuckyLetter() const {
  return static_cast<ActivityLuckyLetter*>(GetActivity(ActivityType::LuckyLetter));
}

ActivityBase* ActivityManager::GetActivity(ActivityType type) const {
  const auto* activity = mActivityDatas.Find(type);
  return activity ? activity->get() : nullptr;
}
