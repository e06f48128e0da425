#pragma once

#include "ui/panel/UIPanel.h"

class ActivityData;
class ActivityDetail;
class CollectionDetailShow;
class HintDisplay;
class ShopBtnGroup;
namespace engine {
class Label;
}

/// What a collection is: its souvenir, its name and a line about it.
class CollectionDetailPop : public UIPanel {
 public:
  void RefreshDetail(const ActivityDetail& detail);
  float GetBottomHeight() const override { return 0; }

 private:
  void Build() override;

  engine::Label *mNameText = nullptr, *mDesText = nullptr;
  CollectionDetailShow* mDetailShow = nullptr;
};

/// The claim of a rewarded step of the album, shared by a complete collection and the whole album: the grant, then
/// the coins fly to the counter and the pop-up leaves. A grant that is refused closes it, so it never holds the
/// player with a claim that does nothing.
class ACollectionClaimPop : public UIPanel {
 public:
  float GetBottomHeight() const override { return 0; }
  /// Runs once, when this visit ends.
  void SetHideCallBack(OwnerRef owner, Action callback) { mHideCallBack.Add(std::move(owner), std::move(callback)); }

 protected:
  /// The counters, and the fly of the coins from `flyFrom`.
  void BuildCounters(std::string_view panelName, Node& flyFrom);
  void OnOpen(const PanelData& data) override;
  void OnClose(const PanelData& data) override;
  void Claim();

  ActivityDetail* activityDetail = nullptr;
  ShopBtnGroup* mShopBtnGroup = nullptr;

 private:
  bool mClaiming = false;
  Signal<> mHideCallBack;
};

/// A complete collection: its souvenir in colour and what it pays.
class CollectionFinishPop : public ACollectionClaimPop {
 public:
  void RefreshDetail(ActivityDetail& detail);
  /// One pop-up after the other, 0.2 s apart, for the collections that are still to claim; the first that is not
  /// ends the chain.
  static void ShowQueue(std::vector<ActivityDetail*> details);

 private:
  void Build() override;

  engine::Label* mDesText = nullptr;
  HintDisplay* mHintDisplay = nullptr;
  CollectionDetailShow* mDetailShow = nullptr;
};

/// The album's grand prize, once every collection is complete.
class CollectionRewardPop : public ACollectionClaimPop {
 public:
  void RefreshDetail(ActivityDetail& detail);

 private:
  void Build() override;

  engine::Label *mDesText = nullptr, *mRewardNum = nullptr;
};

/// The rules of a themed album, on the theme's own page.
class CollectionTipPop : public UIPanel {
 public:
  void ShowTip(const ActivityData& activity);
  float GetBottomHeight() const override { return 0; }

 private:
  void Build() override;
  void OnClose(const PanelData& data) override;

  Node* mTipCon = nullptr;
  Node* innerTipPanel = nullptr;
};
