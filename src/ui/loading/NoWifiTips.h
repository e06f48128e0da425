#pragma once

#include "ui/loading/LaunchPopup.h"

/// Says that the network is needed, and offers a retry.
///
///     UI().ShowPanel<NoWifiTips>()->SetRetryCallback(this, [this] { Fetch(); });
class NoWifiTips : public LaunchPopup {
 public:
  /// The callback is used once. The pop-up stays when the callback sets another, or with `onlyCallRetry`.
  void SetRetryCallback(OwnerRef owner, Action callback, bool onlyCallRetry = false);
  /// For the close button.
  void SetCloseCallback(OwnerRef owner, Action callback);

 protected:
  void Build() override;
  void OnOpen(const PanelData& data) override;
  /// A retry has failed at once.
  void OnOpenAgain() override;

 private:
  void Retrys();
  void CloseUI();

  Signal<> actionRetry_, actionClose_;
  bool onlyRetry_ = false;
};
