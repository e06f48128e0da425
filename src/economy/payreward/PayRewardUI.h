#pragma once

#include "economy/payreward/PayRewardItem.h"
#include "engine/anim/Tween.h"
#include "ui/panel/UIPanel.h"

class PayRewardItemVisual;
namespace engine {
class Label;
class ScrollView;
}  // namespace engine

/// The purchase bonus's screen: the time left, and a card for each milestone still to collect.
class PayRewardUI : public UIPanel {
 public:
  /// False covers the list, while a card shakes, fades or leaves.
  void SetTouch(bool enable) { touchMask_->SetActive(!enable); }
  /// Scrolls to the first claimable card, if there is one, and draws the eye to its button.
  void PlayAutoScrollAnim();

  float GetBottomHeight() const override { return 0; }

 protected:
  void Build() override;
  void OnOpen(const PanelData&) override;
  void OnClose(const PanelData&) override;
  Node& GetAdjustTarget() override { return *content_; }

 private:
  void BuildClips();
  void SetupData();
  std::vector<PayRewardItemVisual*> Cards() const;
  void RefreshTime();
  /// Closes the gap that a collected card leaves.
  void AnimatedRemove(int index);

  Node *content_ = nullptr, *header_ = nullptr, *touchMask_ = nullptr;
  Label* timeText_ = nullptr;
  ScrollView* list_ = nullptr;
  Tween removal_;
};
