/*
 * Adds a back button and a landing point for collectibles to the bar of the base screen, and turns
 * pauses of the application into entries in the level-time statistics. What differs between modes
 * comes from the subclass, through OnClickBack, ModeType and CountsPause.
 */
#include "level/screen/ModePlayGround.h"

#include "core/EventCenter.h"
#include "level/screen/MainPlayGroundMenu.h"
#include "profile/language/MultiLanguageManager.h"
#include "puzzle/play/GameManager.h"
#include "services/analytics/events/GameDataStatistics.h"
#include "ui/UGUIExtensions.h"
#include "ui/kit/Kit.h"

namespace {

constexpr float kButtonSize = 70, kButtonX = 51;

}  // namespace

void ModePlayGround::Build() {
  BasePlayGround::Build();
  Node& bar = MenuNode();
  kit::IconButton(
      bar, "back", "Kit/back", [this] { OnClickBack(); }, kButtonSize)
      .At(Align::Left, kButtonX, MainPlayGroundMenu::kLineY);
  collectItemPoint_ = &bar.Add("collect_point").Sized(64, 64).At(0, MainPlayGroundMenu::kLineY);
  AddClip(*collectItemPoint_, "collet_item",
          [this](Tween clip) { clip.Append(Tween::Punch(*collectItemPoint_, 0.25f, 0.3s)); });
}

void ModePlayGround::OnEnable() {
  BasePlayGround::OnEnable();
  EventCenter::AddListener(ApplicationEvent::OnPause, WhileEnabled(),
                           [this](const EventObj& event) { OnUIPause(event); });
}

void ModePlayGround::OnUIPause(const EventObj& event) {
  const bool* paused = event.Param1.If<bool>();
  // An event without a bool says nothing about the pause and is dropped, as is one at a moment the
  // mode does not count.
  if (!paused || !CountsPause()) return;
  auto& statistics = Word::GameDataStatistics::Instance();
  const int level = GameManager::Instance().CurLevel();
  const std::string& language = MultiLanguageManager::Instance().GetCurLanguageType();
  // Pausing leaves the level and resuming enters it again, so the time away falls between the two
  // entries.
  if (*paused) {
    statistics.LeaveGame(level, language, ModeType());
  } else {
    statistics.EnterGame(level, language, ModeType());
  }
}
