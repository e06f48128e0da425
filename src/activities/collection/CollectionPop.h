#pragma once

#include "activities/core/ActivityViewManager.h"
#include "ui/panel/UIPanel.h"

class ActivityData;
class CollectionDetailCon;

/// The souvenir album: the page of its theme, with the grand prize and a card for each collection, and its rules.
/// When every collection is in, the souvenirs flash and the grand prize is handed over.
class CollectionPop : public UIPanel, public IActivityDataView {
 public:
  void OnActivityRefresh(ActivityData& activityData) override;
  float GetBottomHeight() const override { return 0; }
  CollectionDetailCon* Page() const { return collectionDetailCon; }

 protected:
  void Build() override;
  void OnOpen(const PanelData& data) override;
  void OnClose(const PanelData& data) override;

 private:
  void LoadInnerPage();
  void TryPlayFinalRewardTween();

  Node *mDetailCon = nullptr, *mBlock = nullptr;
  ActivityData* showingActivityData = nullptr;
  CollectionDetailCon* collectionDetailCon = nullptr;
};
