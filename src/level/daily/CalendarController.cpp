/*
 * Draws one month as a grid of day cells and turns a tap on a cell into OnDateClick with that
 * day's date and state. SetData makes the cells on its first call and refills the same ones for
 * each later month, with states asked of the calendar panel. The cells report their selection to a
 * shared toggle group, which keeps one day chosen across pages. Methods that take a date find the
 * cell through firstDayIndex_, so they have an effect only after SetData and for dates in the
 * month on show.
 */
#include "level/daily/CalendarController.h"

#include "core/ObjectPool.h"

#include "engine/anim/Animator.h"
#include "engine/widgets/Button.h"
#include "level/daily/DailyCalendarPanel.h"
#include "platform/LocaleWays.h"
#include "profile/language/MultiLanguageManager.h"
#include "resources/GameDynamicRes.h"
#include "ui/kit/Kit.h"

namespace {

constexpr float kFaded = 0.2f;
constexpr float kTitleY = 0, kWeekY = -54, kGridTop = -84;

/// The week is the game's language's, whatever the device's.
std::string WeekLocale() { return MultiLanguageManager::Instance().GetCurrentLanguageCode(); }

const bool kPooled = Word::ObjectPool::Standing<CalendarItem>(GameDynamicRes::CalendarItemPath, 42);

}  // namespace

// ---- The choice of one day

void CalendarToggleGroup::Choose(engine::Toggle& toggle) {
  // Without the comparison, choosing the day that is chosen already would switch it off again.
  if (chosen_ && chosen_.Get() != &toggle) chosen_->SetOn(false, false);
  chosen_ = &toggle;
}

void CalendarToggleGroup::SetAllTogglesOff() {
  if (chosen_) chosen_->SetOn(false, false);
  chosen_ = {};
}

// ---- A day

void CalendarItem::Build() {
  Sized(CalendarController::kCellWidth, CalendarController::kCellHeight);
  dayToggle_ = &Add<engine::Toggle>("day");
  dayToggle_->Sized(Size().x, Size().y);
  Node& face = dayToggle_->Face();
  bg_ = &kit::Plate(face, "bg", kit::Flat(Fill{BgColor}, 14), {Size().x - 6, Size().y - 6});
  frontImg_ = &kit::Plate(face, "selected",
                          {.fill = Fill{kClear}, .radius = 16, .borderWidth = 5, .borderColor = kit::Gold.bottom},
                          {Size().x - 2, Size().y - 2});
  frontImg_->SetActive(false);
  dayText_ = &kit::Text(face, "number", "", kit::Ink(30));
  sun_ = &kit::Icon(face, "sun", "UIImage/dailypuzzle/sun", 46);
  AddClip(*this, "ShowItemSun", [this](Tween clip) {
    clip.Append(Tween::Fade(*sun_, 1, 0.4s).From(0))
        .Join(Tween::Scale(*sun_, 1, 0.4s).From(1.6f).SetEase(Ease::OutBack));
  });
  dayToggle_->OnShowValue.Add(this, [this](bool on) { frontImg_->SetActive(on); });
  dayToggle_->OnValueChanged.Add(this, [this](bool on) {
    // Switching off ends here, so the Choose call below can switch off another cell without
    // raising a click for it. The former day is off before the click handler runs.
    if (!on) return;
    if (group_) group_->Choose(*dayToggle_);
    if (OnOneDayClick) OnOneDayClick();
  });
  dayToggle_->SetPressScale(0.9f);
}

void CalendarItem::SetState(const CalendarDayItemData& data) {
  // SetNull hides both of these, and a cell that was empty last month may hold a day in this one.
  bg_->SetActive(true);
  dayToggle_->SetActive(true);
  dayText_->SetText(std::to_string(data.CurDateTime.Day()));
  SetName(data.CurDateTime.Format("'day_'yyyyMMdd"));
  switch (data.CurState) {
    case DailyLevelState::WaitToActive:
    case DailyLevelState::LimitedTimeActive:
    case DailyLevelState::Active:
      dayToggle_->SetInteractable(true);
      dayText_->SetActive(true).SetColor(LockTextColor);
      bg_->SetColor(BgColor);
      sun_->SetActive(false);
      break;
    case DailyLevelState::Completed:
      dayToggle_->SetInteractable(true);
      dayText_->SetActive(false);
      bg_->SetColor(BgColor);
      // Alpha goes back to 1 because HideSun may have left the icon transparent.
      sun_->SetActive(true).SetColor(ColorWrite).SetAlpha(1);
      break;
    // Locked days land here, as does any state not named above. They keep their number, faded, and
    // can't be tapped.
    default:
      dayToggle_->SetInteractable(false);
      dayText_->SetActive(true).SetColor(LockTextColor.WithAlpha(kFaded));
      bg_->SetColor(BgColor.WithAlpha(kFaded));
      sun_->SetActive(false);
      break;
  }
}

void CalendarItem::SetNull() {
  bg_->SetActive(false);
  dayToggle_->SetActive(false);
  SetName("day");
}

void CalendarItem::SetOnClick() {
  // A toggle that is on already has no change to report, so the click handler is called directly.
  // Otherwise SetOn leads to it through OnValueChanged.
  if (!dayToggle_->IsOn()) {
    dayToggle_->SetOn(true);
  } else if (OnOneDayClick) {
    OnOneDayClick();
  }
}

void CalendarItem::ResetSelf() {
  dayToggle_->SetInteractable(false);
  dayToggle_->SetOn(false, false);
  frontImg_->SetActive(false);
  OnOneDayClick = {};
}

// Neither this nor HideSun activates the icon. They change its alpha only, so they show an effect
// just on a cell that SetState has given the Completed look.
void CalendarItem::ShowSunTween() {
  sun_->SetColor(ColorWrite).SetAlpha(0);
  PlayClip(*this, "ShowItemSun");
}

void CalendarItem::HideSun() { sun_->SetColor(ColorWrite).SetAlpha(0); }

// ---- A month

void CalendarController::Build() {
  constexpr float kArrowX = 270;
  monthNumText_ = &kit::Text(*this, "month", "", kit::Ink(40), 360);
  monthNumText_->At(0, kTitleY);
  auto& last = kit::IconButton(
      *this, "last_month", "Kit/back",
      [this] {
        if (OnLastClick) OnLastClick();
      },
      60);
  last.At(-kArrowX, kTitleY);
  lastBtn_ = &last;
  auto& next = kit::IconButton(
      *this, "next_month", "Kit/back",
      [this] {
        if (OnNextClick) OnNextClick();
      },
      60);
  next.At(kArrowX, kTitleY).SetRotation(180);
  nextBtn_ = &next;
  for (int column = 0; column < 7; ++column) {
    // The labels start empty and are found again by this name in NameWeekdays. Column 3 is the
    // middle one, so the seven stand from -264 to 264.
    kit::Text(*this, fmt::format("weekday_{}", column), "", kit::Muted(24), kCellWidth)
        .At((static_cast<float>(column) - 3) * kCellWidth, kWeekY);
  }
  itemPanel_ = &Add("days").At(0, kGridTop);
}

// Only the width follows the ratio; rows keep their height. At ratio 1, cell 8 is column 1 of row
// 1 and stands at (-176, -87). Called before the cells exist, this just stores the width, which
// SetData turns back into a ratio once it has made them.
void CalendarController::SetScreenFitRatio(float ratio) {
  cellWidth_ = kCellWidth * ratio;
  for (size_t i = 0; i < dateItems_.size(); ++i) {
    const auto column = static_cast<float>(i % 7), row = static_cast<float>(i / 7);
    dateItems_[i]->SetScale({ratio, 1}).At((column - 3) * cellWidth_, -(row + 0.5f) * kCellHeight);
  }
}

void CalendarController::SetData(DateTime month, CalendarToggleGroup& group, int pageIndex, DailyCalendarPanel& panel) {
  // Set before CreateCalendar, which asks the panel for the states of the month.
  curDailyCalendarPanel_ = &panel;
  // The arrows are only dimmed, on the first page and in the present month. They still call back
  // when tapped, so the handlers must cope with having no page to go to.
  lastBtn_->SetColor(ClickColor.WithAlpha(pageIndex != 0 ? 1 : 0.5f));
  const DateTime today = DateTime::Today();
  const bool present = month.Year() == today.Year() && month.Month() == today.Month();
  nextBtn_->SetColor(ClickColor.WithAlpha(present ? 0.5f : 1));
  if (dateItems_.empty()) {
    for (int i = 0; i < TotalDateNum; ++i) {
      // The cells live and die with their grid, which its page keeps for as long as the calendar is open.
      dateItems_.push_back(&itemPanel_->Add<CalendarItem>(fmt::format("cell_{}", i)));
    }
    SetScreenFitRatio(cellWidth_ / kCellWidth);
  }
  CreateCalendar(month, group);
}

void CalendarController::CreateCalendar(DateTime month, CalendarToggleGroup& group) {
  curDateTime_ = month;
  const std::vector<DailyLevelState> states =
      curDailyCalendarPanel_ ? curDailyCalendarPanel_->GetCurMonthDailyStates(month) : std::vector<DailyLevelState>{};
  const DateTime first(month.Year(), month.Month(), 1);
  NameWeekdays();
  const int firstDay = static_cast<int>(LocaleWays::FirstDayOfWeek(WeekLocale()));
  // The number of empty cells before the 1st. For a month that starts on a Wednesday (3) in a week
  // that starts on Monday (1) it is 2; a Sunday (0) in the same week gives 6. At most 6 + 31 = 37
  // cells are needed, so 42 hold any month.
  firstDayIndex_ = GetDays(static_cast<int>(first.DayOfWeek()), firstDay);
  int placed = 0;
  for (int i = 0; i < static_cast<int>(dateItems_.size()); ++i) {
    CalendarItem& item = *dateItems_[i];
    // Each cell is emptied first, since it may still show a day of the month before.
    item.SetNull();
    if (i < firstDayIndex_) continue;
    const DateTime day = first.AddDays(placed).Date();
    // Skipping instead of leaving the loop lets the remaining cells be emptied too. `placed` no
    // longer grows from here on, so no later cell gets a day.
    if (day.Month() != first.Month() || placed >= static_cast<int>(states.size())) continue;
    const CalendarDayItemData data{states[placed], day};
    item.SetState(data);
    item.SetToggleGroup(group);
    // `data` is copied because it ends with this turn of the loop. OnDateClick is read at the time
    // of the tap, so it may be set after the grid is filled.
    item.OnOneDayClick = [this, data] {
      if (OnDateClick) OnDateClick(data);
    };
    ++placed;
  }
  kit::SetCaption(*monthNumText_, kit::Key(fmt::format("text_month_{}", month.Month())));
}

void CalendarController::NameWeekdays() {
  const std::string locale = WeekLocale();
  const auto names = LocaleWays::WeekdayNames(locale);
  const int firstDay = static_cast<int>(LocaleWays::FirstDayOfWeek(locale));
  for (int column = 0; column < 7; ++column) {
    if (auto* label = Find<Label>(fmt::format("weekday_{}", column)))
      kit::SetCaption(*label, names[static_cast<size_t>((firstDay + column) % 7)]);
  }
}

CalendarItem* CalendarController::ItemOf(DateTime date) const {
  if (date.Year() != curDateTime_.Year() || date.Month() != curDateTime_.Month()) return nullptr;
  // The inverse of the placing in CreateCalendar: with two empty cells in front, the 15th is cell
  // 2 + 15 - 1 = 16. The bounds check below also covers a grid without cells.
  const size_t index = firstDayIndex_ + date.Day() - 1;
  return index < dateItems_.size() ? dateItems_[index] : nullptr;
}

void CalendarController::SetCurDayClick() {
  if (!curDailyCalendarPanel_) return;
  if (CalendarItem* item = ItemOf(curDailyCalendarPanel_->GetCurMonthShowItem(curDateTime_))) item->SetOnClick();
}

void CalendarController::TrySetCurOpenDayClick() {
  if (!curDailyCalendarPanel_) return;
  // If the open date belongs to another month, ItemOf gives null and the selection stays as it is.
  if (CalendarItem* item = ItemOf(curDailyCalendarPanel_->CurrentOpenDateTime())) item->SetOnClick();
}

void CalendarController::ShowCurDaySunTween(DateTime date) {
  if (CalendarItem* item = ItemOf(date)) item->ShowSunTween();
}

void CalendarController::TrySetCurItemSunInVisible(DateTime date) {
  if (CalendarItem* item = ItemOf(date)) item->HideSun();
}
