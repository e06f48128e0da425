#pragma once

#include "core/Prelude.h"
#include "engine/widgets/Shape.h"
#include "level/daily/CalendarController.h"
#include "ui/panel/UIPanel.h"

class CalendarPopProgress;
class DailyCalendarPanel;
class PageView;
class ShopBtnGroup;
namespace kit {
class TextButton;
}

/// How the calendar is opened: after a won day or not, and at which date.
struct DailyCalendarOpen {
  bool isGameWinBack = false;
  DateTime date;
};

/// One month of the calendar.
struct CalendarPageModel {
  DateTime DataDateTime;
  int Index = 0;
};

/// The page of one month: its picture, its bar of collectibles with the boxes, and its day grid.
class DailyCalendarCardScript : public Node {
 public:
  explicit DailyCalendarCardScript(DailyCalendarPanel& panel) : dailyCalendarPanel_(panel) {}

  void UpdateUI(const CalendarPageModel& model);
  void SetAlpha(float alpha);
  void InitListener();
  void RemoveListener();
  void ShowCurDaySunTween(DateTime date);
  void TryClickCurDay();
  Vec2 GetSunPosition() const;
  const CalendarPageModel& Model() const { return model_; }

 protected:
  void Build() override;

 private:
  bool IsPanelOpening() const;
  void OnPanelOpenEnd();
  void BeforePanelClose();
  void AfterDataInit();

  DailyCalendarPanel& dailyCalendarPanel_;
  CalendarPageModel model_;
  Node* notHaveSpineGroup_ = nullptr;
  Shape* imageFg_ = nullptr;
  CalendarPopProgress* calendarPopProgress_ = nullptr;
  CalendarController* calendarController_ = nullptr;
  float alpha_ = 1;
};

/// The calendar of the daily puzzle: a page for each month of the season up to the present, the selected day's button
/// (play, unlock, or what it gave), and after a won day the flight of its suns to the month's bar.
class DailyCalendarPanel : public UIPanel {
 public:
  /// From opening to closing; the home page keeps its daily button still meanwhile.
  static inline bool IsOpen = false;

  void OnDateDayClick(const CalendarDayItemData& data) { OnDateClick(data); }
  /// The play and unlock buttons.
  void TryEnterGame();
  void CloseSelf();
  void MovePageTo(int index);
  void MoveLastPage(int index) { MovePageTo(std::max(index - 1, 0)); }
  void MoveNextPage(int index);

  // For the pages
  std::string GetImageSprite(DateTime date) const;
  int GetMonthCollectValue(DateTime date) const;
  int GetCurCollectItemCount() const;
  DateTime CurrentOpenDateTime() const { return curOpenDateTime_; }
  bool IsGameWinBack() const { return isGameWinBack_; }
  bool IsPanelOpening() const { return isPanelOpening_; }
  bool GetCurOpenDateTimeIfSameMonth(DateTime date, DateTime& result) const;
  DateTime GetCurMonthShowItem(DateTime page) const;
  std::vector<DailyLevelState> GetCurMonthDailyStates(DateTime date) const;
  void SetProgressSunPosition(Vec2 world);
  CalendarToggleGroup& ToggleGroup() { return calendarToggleGroup_; }

  Signal<> OnPanelOpenEnd, BeforePanelClose, AfterPageViewDataInit, OnSunCollectComplete, OnSingleSunCollectComplete;

  bool ForbidBanner() const override { return true; }
  float GetBottomHeight() const override { return 0; }

 protected:
  void Build() override;
  void OnOpen(const PanelData& data) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void BuildButtons(Node& area);
  void InitCalendarPage(DateTime date);
  /// Keeps cards on the pages beside the current one only.
  void FillPagesAround(int index);
  void OnPanelShowEnd();
  void PlayWinBackTween();
  void OnDateClick(const CalendarDayItemData& data);
  void UpdateBtnState(DailyLevelState state, DateTime date);

  PageView* calendarPage_ = nullptr;
  std::vector<CalendarPageModel> pages_;
  std::vector<DailyCalendarCardScript*> cards_;
  ShopBtnGroup* mShopBtnGroup = nullptr;
  engine::Label *dayText_ = nullptr, *monthText_ = nullptr, *completeText_ = nullptr, *sunText_ = nullptr;
  Node *playPanel_ = nullptr, *completePanel_ = nullptr, *needCoinPanel_ = nullptr, *needDiamondPanel_ = nullptr,
       *needAdPanel_ = nullptr, *calendarPanel_ = nullptr, *lockBtnPanel_ = nullptr, *allBtnPanel_ = nullptr,
       *sunObj_ = nullptr, *progressSunPosition_ = nullptr, *dayDisc_ = nullptr;
  kit::TextButton *needCoin_ = nullptr, *needDiamond_ = nullptr;
  CalendarToggleGroup calendarToggleGroup_;
  Seconds delayToRunSun_ = 0.5s, pageMoveDuration_ = 0.65s;
  DateTime curOpenDateTime_, curSelectDateTime_;
  int maxPageIndex_ = 0;
  bool isPanelOpening_ = true, isGameWinBack_ = false;
};
