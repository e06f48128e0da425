#pragma once

#include "core/Singleton.h"

/// A developer's aid that shows a message in a pop-up, once for each run. Nothing in the game uses it.
class QvAssertCtrl : public Singleton<QvAssertCtrl> {
 public:
  void SetMessage(std::string message) { message_ = std::move(message); }
  /// Shows the message, if there is one and none was shown before.
  void Update();
  static void ShowPopup(const std::string& text);

 private:
  std::string message_;
  bool isPopup_ = false;
};
