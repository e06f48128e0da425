#pragma once

#include "config/tables/Hint.h"
#include "engine/Audio.h"
#include "ui/panel/TiledBgUI.h"
#include "ui/panel/UIPanel.h"

class ButterFlyBoxInfo;
class GiftBox;
class ShopBtnGroup;
class UIButterFlyBox;
namespace kit {
class TextButton;
}
namespace engine {
class Label;
}

/// The butterflies' gift box shown large: its countdown, and opening it, free when it is ready and for diamonds before.
class ButterFlyBoxPop : public UIPanel {
 public:
  /// Copies the level widget's box. Right after opening.
  void LoadBox(const GiftBox* origin);
  /// Hides the widget's own box while this shows it ready.
  void ReadyClaimToDisableBox(UIButterFlyBox& widget);

  /// The back key closes it while its cross would, and does nothing otherwise.
  void OnInvokeNativeBackTrigger() override;
  float GetBottomHeight() const override { return 0; }

 private:
  void Build() override;
  void OnOpen(const PanelData& data) override;
  void OnRefocus(const PanelData&) override { PlayAnimatorShow(); }
  void OnClose(const PanelData& data) override;
  void OnDisable() override;
  void DoHideTween(PanelTween tween) override;

  void RefreshCloseButton();
  void FillOpenNowText();
  void UpdateTime();
  void ShowBoxAnimation();
  void PlayArrival(Action callback);
  void TryGuideOpenNow();
  void OnGuideLeft();
  void TryOpenBox();
  void TryShowRewardsPop(const std::vector<Hint>& rewards);
  void SetOpenButtonsAvailable(bool available);
  void PlayReadySound();
  void StopReadySound();

  Node *mBoxCon = nullptr, *mBoxBgCon = nullptr, *mCloseBtn = nullptr, *mToClaimTarget = nullptr;
  kit::TextButton *mOpenBtn = nullptr, *mOpenCostBtn = nullptr;
  engine::Label *mTimeText = nullptr, *mTitleDescText = nullptr;
  ShopBtnGroup* mShopBtnGroup = nullptr;
  GiftBox* boxSkeleton_ = nullptr;
  Weak<UIButterFlyBox> butterFlyBox_;
  bool isGuiding_ = false, panelShowBoxCompleted_ = false;
  Playback particleSound_;
};

/// Opens when a butterfly is caught while a box still waits: open that box now, which gives the new butterfly its own,
/// or let the new butterfly go.
class ButterFlyGiftConflictPop : public TiledBgUI {
 private:
  void Build() override;
  void OnOpen(const PanelData& data) override;
  void OnClose(const PanelData& data) override;

  void LoadBox();
  void UpdateTime();
  void TryOpenBox();
  void TryShowRewardsPop(const std::vector<Hint>& rewards);
  void OnGiveUpClick();
  void StopReadySound();

  Node *mBoxCon = nullptr, *content_ = nullptr, *toClaimTarget_ = nullptr;
  kit::TextButton* openBtn_ = nullptr;
  engine::Label *textInfo_ = nullptr, *mTimeText = nullptr;
  ShopBtnGroup* mShopBtnGroup = nullptr;
  GiftBox* boxSkeleton_ = nullptr;
  int giftId_ = 0, butterFlyId_ = 0;
  bool showsReady_ = false;
  Playback particleSound_;
};
