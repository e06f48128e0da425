// The lucky letter as the home page, its queue, the decoration screen and the level screen know it; its schedule comes
// from remote values.
#include "activities/core/ActivityFeature.h"
#include "activities/legacy/ActivityManager.h"
#include "activities/luckyletter/ActivityLuckyLetter.h"
#include "activities/luckyletter/LuckyLetterIds.h"
#include "activities/luckyletter/LuckyLetterPop.h"
#include "core/PopIdDef.h"
#include "level/screen/MainPlayGround.h"
#include "level/wheel/LetterContainerBase.h"

namespace {

/// Lucky letters that fly onto the wheel hold the level's pop-ups back this long.
constexpr Seconds kFlightWait = 1.5s;

}  // namespace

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
    .ResetLevel = [] { DLuckyLetter::Instance().SetLuckyLetters({}); },
    .LevelScreen = {.Ready =
                        [](MainPlayGround& screen) {
                          auto* lucky = ActivityManager::Instance().LuckyLetter();
                          return lucky && lucky->TryActive(screen.LetterContainer().LetterSpelts()) ? kFlightWait
                                                                                                    : Seconds(0);
                        }},
    // The window's time left, above the play buttons.
    .Outside = {.PlayMark = [](Node& parent) -> Node& { return parent.Add<ActivityCountDown>("lucky_letter"); },
                .RefreshPlayMark = [](Node& mark) { static_cast<ActivityCountDown&>(mark).RefreshLuckyLetter(); }});
