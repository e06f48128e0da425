#pragma once

#include "ui/kit/Entry.h"

/// The purchase bonus's entry on the home page, with the time left and the number of rewards waiting.
class PayRewardBtn : public kit::Entry {
 public:
  PayRewardBtn();

  /// Shows it while the bonus is on, and brings it up to date.
  void RefreshView();
  bool IsShow() const { return IsActiveInHierarchy(); }

 protected:
  void OnEnable() override;

 private:
  void RefreshTime();
};
