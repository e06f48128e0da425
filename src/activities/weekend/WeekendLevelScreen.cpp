/*
 * Puts the weekend collection's button on the level screen. Build adds it hidden, then Show finds
 * it again by its name, decides whether it is visible and repeats that decision on each
 * WeekendCollectItemEnd while the screen is enabled. Build and Button share kButtonName, since the
 * lookup depends on it.
 */
#include "activities/weekend/WeekendLevelScreen.h"

#include "activities/core/NewActivityManager.h"
#include "activities/weekend/WeekendCollectViews.h"
#include "activities/weekend/WeekendCollectionManager.h"
#include "level/screen/MainPlayGround.h"
#include "puzzle/play/GameManager.h"

namespace {

constexpr std::string_view kButtonName = "weekend_collect";
constexpr float kButtonScale = 0.8f;

void Build(MainPlayGround& screen) {
  screen.Places()
      .rightActivity->Add<WeekendCollectBtnScript>(std::string(kButtonName))
      .SetScale(kButtonScale)
      .SetActive(false);
}

void Refresh(WeekendCollectBtnScript& button) {
  const auto* weekend = NewActivityManager::Instance().GetActivityManagerByType<WeekendCollectionManager>(
      NewActivityType::TYPE_WEEK_COLLECT);
  // Play must be normal, the manager must exist and it must agree; it is asked with true here,
  // while the home entry asks with false.
  const bool show =
      GameManager::Instance().CurGamePlayType() == GamePlayType::Normal && weekend && weekend->CanShowEnterBtn(true);
  button.SetActive(show);
}

void Show(MainPlayGround& screen) {
  WeekendCollectBtnScript* button = WeekendLevelScreen::Button(&screen);
  // Null when the screen has no such place or the button was not built.
  if (!button) return;
  Refresh(*button);
  EventCenter::AddListener(WeekendCollectEvent::WeekendCollectItemEnd, screen.WhileEnabled(),
                           [button] { Refresh(*button); });
}

}  // namespace

namespace WeekendLevelScreen {

LevelScreenHooks Hooks() { return {.Build = Build, .Show = Show}; }

WeekendCollectBtnScript* Button(MainPlayGround* screen) {
  Node* place = screen ? screen->Places().rightActivity : nullptr;
  return place ? place->Find<WeekendCollectBtnScript>(kButtonName) : nullptr;
}

}  // namespace WeekendLevelScreen
