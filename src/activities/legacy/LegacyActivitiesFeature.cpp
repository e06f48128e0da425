// The holder of the older activities, the piggy bank and the lucky letter, which schedule themselves.
#include "activities/core/ActivityFeature.h"
#include "activities/legacy/ActivityManager.h"
#include "platform/Log.h"

REGISTER_ACTIVITY(LegacyActivities, .Outside = {.InitSlot = 150, .Init = [] {
                                                  // Started even when its set-up failed, as each step is on its own.
                                                  platform::Guarded("ActivityManager::Instance().Init()",
                                                                    [] { ActivityManager::Instance().Init(); });
                                                  ActivityManager::Instance().Start();
                                                }});
