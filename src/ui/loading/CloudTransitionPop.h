#pragma once

#include "ui/panel/UIPanel.h"

/// Clouds that close over their parent and part again.
class UICloud : public Node {
 public:
  void PlayShowAni(Action onClosed = {});
  void PlayHideAni(Action onParted = {});
  /// Stands closed, ready to part.
  void PrepareToHide();

 protected:
  void Build() override;
};

struct CloudUIArgs {
  /// Opens under the closed clouds. The normal level's screen starts a game instead.
  std::optional<std::type_index> nextPanel;
  /// How long the clouds stay closed.
  Seconds delayTime{};
  /// Runs when they have closed, before the next panel opens.
  Action OnShowComplete;
};

/// Hides a change of screen behind clouds. Opened without a `CloudUIArgs`, it closes at once.
///
///     CloudTransitionPop::Play({.nextPanel = typeid(HomePage), .delayTime = 0.3s});
class CloudTransitionPop : public UIPanel {
 public:
  /// Unlike `ShowPanel`, this also works while the clouds of an earlier change still show.
  static void Play(CloudUIArgs args);

  // The key is ignored while the clouds show: passed on, it would reach the screen being left.
  bool ForbidBanner() const override { return true; }
  void LayoutPanel() override {}

 protected:
  void Build() override;
  void OnOpen(const PanelData& data) override;
  void OnClose(const PanelData&) override;

 private:
  void PlayAni(CloudUIArgs args);
  void ChangeScreen();

  UICloud* clouds_ = nullptr;
  /// Until the screen has been changed.
  std::optional<CloudUIArgs> pending_;
  Owner run_;
};
