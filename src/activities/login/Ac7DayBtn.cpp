/*
 * Ties the home page entry to the seven-day login's activity id, and logs each click before the
 * base class tries to enter.
 */
#include "activities/login/Ac7DayBtn.h"

#include "activities/core/ActivityTypes.h"
#include "activities/login/Activity7DayRewardManager.h"
#include "services/analytics/Logger.h"

Ac7DayBtn::Ac7DayBtn() : AActivityEnter("UIImage/home/ent_7days") {}

int Ac7DayBtn::GetActivityId() const { return NewActivityId::ID_7DAYS_REARD; }

bool Ac7DayBtn::TryEnter() {
  Analysis::Logger::Log("accumlogin_icon_click");
  return AActivityEnter::TryEnter();
}
