#pragma once

#include "core/Prelude.h"
#include "engine/scene/Node.h"
#include "platform/DateTime.h"
#include "puzzle/daily/DailyPuzzleManager.h"

class DailyCalendarPanel;
namespace engine {
class Image;
class Label;
class Toggle;
}  // namespace engine

/// What a day cell hands to the panel.
struct CalendarDayItemData {
  DailyLevelState CurState = DailyLevelState::Locked;
  DateTime CurDateTime;
};

/// Makes the day cells of all the pages one choice.
class CalendarToggleGroup {
 public:
  /// Switches the others off.
  void Choose(engine::Toggle& toggle);
  void SetAllTogglesOff();

 private:
  Weak<engine::Toggle> chosen_;
};

/// One day of a month's grid: a playable, a won (with its sun) or a locked look, and a selection ring.
class CalendarItem : public Node {
 public:
  static constexpr Color ColorWrite = Color::Hex(0xffffff);
  static constexpr Color BgColor = Color::Hex(0xe3dacf);
  static constexpr Color LockTextColor = Color::Hex(0x838076);

  void SetState(const CalendarDayItemData& data);
  /// An empty cell.
  void SetNull();
  /// Selects it, as a tap would.
  void SetOnClick();
  void SetToggleGroup(CalendarToggleGroup& group) { group_ = &group; }
  void ResetSelf();
  void ShowSunTween();
  void HideSun();

  std::function<void()> OnOneDayClick;

 protected:
  void Build() override;

 private:
  engine::Label* dayText_ = nullptr;
  engine::Toggle* dayToggle_ = nullptr;
  Node *bg_ = nullptr, *sun_ = nullptr, *frontImg_ = nullptr;
  CalendarToggleGroup* group_ = nullptr;
};

/// The day grid of one month page: its title, the previous and next buttons, the days' names and 42 cells, from the day
/// on which the game's language begins its week.
class CalendarController : public Node {
 public:
  static constexpr int TotalDateNum = 42;
  static constexpr Color ClickColor = Color::Hex(0x7c5a46);
  static constexpr float kCellWidth = 88, kCellHeight = 58;

  void SetScreenFitRatio(float ratio);
  void SetData(DateTime month, CalendarToggleGroup& group, int pageIndex, DailyCalendarPanel& panel);
  /// Selects the day that the page shows first: the open date, today or the 1st.
  void SetCurDayClick();
  void TrySetCurOpenDayClick();
  void ShowCurDaySunTween(DateTime date);
  void TrySetCurItemSunInVisible(DateTime date);
  /// The column of a day of the week (0 for Sunday) in a week that begins on `firstDay`.
  static int GetDays(int dayOfWeek, int firstDay = 0) { return ((dayOfWeek - firstDay) % 7 + 7) % 7; }

  std::function<void()> OnNextClick, OnLastClick;
  std::function<void(const CalendarDayItemData&)> OnDateClick;

 protected:
  void Build() override;

 private:
  void CreateCalendar(DateTime month, CalendarToggleGroup& group);
  /// The days' names over the columns, in the language's own order and abbreviations.
  void NameWeekdays();
  /// Null for a date outside the page's month.
  CalendarItem* ItemOf(DateTime date) const;

  Node* itemPanel_ = nullptr;
  engine::Label* monthNumText_ = nullptr;
  Node *nextBtn_ = nullptr, *lastBtn_ = nullptr;
  std::vector<CalendarItem*> dateItems_;
  DateTime curDateTime_;
  int firstDayIndex_ = 0;
  float cellWidth_ = kCellWidth;
  Weak<DailyCalendarPanel> curDailyCalendarPanel_;
};
