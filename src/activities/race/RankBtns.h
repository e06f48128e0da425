#pragma once

#include "activities/core/AActivityEnter.h"

class ARankActivityManager;

/// A race's entry on the home page, with the race's time left. A tap opens the race, or its start screen when none
/// runs; with the network needed and gone, it asks for it and tries again.
class RankButton : public AActivityEnter {
 public:
  bool TryEnter() override;
  /// Shows or hides the entry as the race is to be shown.
  void Refresh();

 protected:
  explicit RankButton(std::string icon);

  void OnEnable() override;
  void Update() override { RefreshTimeText(); }
  void OnEnterSuccess() override {}

 private:
  virtual ARankActivityManager* Race() const = 0;
  virtual bool ShowStartPanel() const = 0;
  virtual void RefreshTimeText() = 0;
};

/// The daily race's entry.
class DailyRankBtn : public RankButton {
 public:
  DailyRankBtn();

  int GetActivityId() const override;

 private:
  ARankActivityManager* Race() const override;
  bool ShowStartPanel() const override;
  void RefreshTimeText() override;
};

/// The weekend race's entry.
class WeekendRankBtn : public RankButton {
 public:
  WeekendRankBtn();

  int GetActivityId() const override;

 private:
  ARankActivityManager* Race() const override;
  bool ShowStartPanel() const override;
  void RefreshTimeText() override;
};
