#pragma once

#include "ui/kit/Entry.h"

/// The prize wheel's entry on the home page: the spins left today, or the time to the next day's.
class PrizeWheelBtn : public kit::Entry {
 public:
  PrizeWheelBtn();

  /// Shown while the wheel of the player's economy is open.
  void RefreshView();
  static bool Shows();

 protected:
  void OnEnable() override;

 private:
  static int DrawCount();
  void RefreshTime();
  void OnClick();
};
