#include "activities/legacy/ActivityManager.h"

#include "core/TimerManager.h"

void ActivityManager::Init() {
  TimerManager::Instance().AddCrossNatureDayListener(this, "old_activitymanager_changeday", [this] { OnChangeDay(); });
  // In this order; each takes its place in mActivityDatas.
  // TODO(coinbank): Add(ActivityType::LuckyLetter, ActivityLuckyLetter), then Add(ActivityType::CoinBank,
  // ActivityCoinBank), and their properties ActivityLuckyLetter() and ActivityCoinBank()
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

ActivityBase* ActivityManager::GetActivity(ActivityType type) const {
  const auto* activity = mActivityDatas.Find(type);
  return activity ? activity->get() : nullptr;
}
