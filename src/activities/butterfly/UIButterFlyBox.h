#pragma once

#include "core/Prelude.h"
#include "engine/scene/Node.h"

class ButterFlyBoxInfo;
class GiftBox;
namespace engine {
class Label;
}

/// The gift box of the butterflies on the level screen: its countdown alternating with its price in diamonds, a mark
/// when it is ready, and a tap that opens it in `ButterFlyBoxPop`.
class UIButterFlyBox : public Node {
 public:
  static constexpr float kWidth = 120, kBoxSize = 100;

  /// Shows the manager's box, if any; `freshlyMade` plays its arrival and its first-time guide.
  void CheckVisible(bool freshlyMade);
  void OpenBoxPop();
  void TryGuideSelf();
  void TryCloseButterFlyBoxGuide();
  void PlayToClaimSound();
  /// Where caught butterflies fly.
  Node& FlyTarget() const { return *mFlyTarget; }
  /// The box as the widget shows it; null while none is loaded.
  GiftBox* BoxView() const { return mBox; }
  /// The box pop-up hides the widget's own box while it shows the same one.
  void CheckFlyBoxVisible(bool visible);

 private:
  void Build() override;
  void OnEnable() override;
  void OnDisable() override;
  void LoadButterFlyBox();
  void TryReleaseBox();
  void UpdateBoxState(bool freshlyMade);
  void UpdateTime();
  void UpdateState();
  void OnBoxClicked();
  static float ExchangeInterval();

  Node *mBoxCon = nullptr, *mTimeCon = nullptr, *mDiamondCon = nullptr, *mClaimCon = nullptr, *mFlyTarget = nullptr;
  Node *button_ = nullptr, *mBody = nullptr;
  engine::Label *mTimeText = nullptr, *mDiamondText = nullptr;
  GiftBox* mBox = nullptr;
  int mBoxGiftId = 0;
  bool inited_ = false, isGuiding_ = false, isLoading_ = false, fromGenerate_ = false, exchangeFlag_ = false;
};
