#pragma once

#include "ui/loading/LaunchPopup.h"

/// Asks for privacy consent. Accepting is the only way on.
class GDPRpopView : public LaunchPopup {
 public:
  /// The stored setting that is 1 once consent has been given.
  static constexpr const char* AgreeGdprLocalKey = "AgreeGDPR";

  /// Opens it, and answers true, for a player who is online, in a consent region, and has not accepted yet.
  static bool TryShowGDPRView();

 protected:
  void Build() override;

 private:
  static void OnPrivacyTextClick(const std::string& href);
  void CloseUI();
};
