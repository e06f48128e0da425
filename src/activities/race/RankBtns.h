#pragma once

#include "activities/core/AActivityEnter.h"

/// The daily race's entry on the home page, with the race's time left.
class DailyRankBtn : public AActivityEnter {
 public:
  DailyRankBtn();

  int GetActivityId() const override;
  bool TryEnter() override;
  /// Shows or hides the entry as the race is to be shown.
  void Refresh();

 protected:
  void OnEnable() override;
  void Update() override { RefreshTimeText(); }
  void OnEnterSuccess() override {}

 private:
  void RefreshTimeText();
};

/// The weekend race's entry on the home page, with the race's time left.
class WeekendRankBtn : public AActivityEnter {
 public:
  WeekendRankBtn();

  int GetActivityId() const override;
  bool TryEnter() override;
  /// Shows or hides the entry as the race is to be shown.
  void Refresh();

 protected:
  void OnEnable() override;
  void Update() override { RefreshTimeText(); }
  void OnEnterSuccess() override {}

 private:
  void RefreshTimeText();
};
