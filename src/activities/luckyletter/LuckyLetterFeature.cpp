// The lucky letter as the home page's queue knows it; its schedule comes from remote values.
#include "activities/core/ActivityFeature.h"
#include "activities/legacy/ActivityManager.h"
#include "activities/luckyletter/ActivityLuckyLetter.h"
#include "core/PopIdDef.h"

REGISTER_ACTIVITY(
    LuckyLetter,
    .HomePops = {{PopIdDef::LuckLetter,
                  [](Node&) {
                    auto* lucky = ActivityManager::Instance().LuckyLetter();
                    return lucky && lucky->CanPopActiveUI();
                  },
                  [](Node&) {
                    if (auto* lucky = ActivityManager::Instance().LuckyLetter()) lucky->PopupActivityUI();
                  }}},
    .WordTraced = [](const std::vector<LetterSpeltBase*>& letters) {
      if (auto* lucky = ActivityManager::Instance().LuckyLetter()) lucky->OnSpeltRightWord(letters);
    });
