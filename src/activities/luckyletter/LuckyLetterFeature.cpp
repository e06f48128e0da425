// The lucky letter as the home page, its queue and the decoration screen know it; its schedule comes from remote
// values.
#include "activities/core/ActivityFeature.h"
#include "activities/legacy/ActivityManager.h"
#include "activities/luckyletter/ActivityLuckyLetter.h"
#include "activities/luckyletter/LuckyLetterPop.h"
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
    .WordTraced =
        [](const std::vector<LetterSpeltBase*>& letters) {
          if (auto* lucky = ActivityManager::Instance().LuckyLetter()) lucky->OnSpeltRightWord(letters);
        },
    // The window's time left, above the play buttons.
    .Outside = {.PlayMark = [](Node& parent) -> Node& { return parent.Add<ActivityCountDown>("lucky_letter"); },
                .RefreshPlayMark = [](Node& mark) { static_cast<ActivityCountDown&>(mark).RefreshLuckyLetter(); }});
