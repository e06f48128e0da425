#pragma once

#include "ui/panel/TiledBgUI.h"
#include "ui/panel/UIPanel.h"

namespace engine {
class Label;
class Image;
}  // namespace engine
namespace kit {
class TextButton;
}

/// Offers the airship for a rewarded ad at a normal level's start: the common airship, or the timed one's upgrade.
class AirShipADRewardPop : public TiledBgUI {
 private:
  void Build() override;
  void OnOpen(const PanelData& data) override;
  void ShowRewardAd();
  void OnCloseClick();
  void CloseSelf();
  int TodayShowTimes() const;

  Node *infiniteAirShipPane_ = nullptr, *normalAirShipPane_ = nullptr;
  bool isReward_ = false, isInfinite_ = false, closed_ = false;
};

/// The timed airship explained: its notice, the progress of the levels that prepare it, and its countdown.
class AirShipPop : public UIPanel {
 public:
  enum class AirShipPopStyle { Unknown = 0, AirShipInfoPop = 1, AirShipLevelPop = 2, AirShipTimePop = 3 };

  float GetBottomHeight() const override { return 0; }
  void OnInvokeNativeBackTrigger() override;

 private:
  void Build() override;
  void OnOpen(const PanelData& data) override;
  void OnRefocus(const PanelData&) override { PlayAnimatorShow(); }
  void OnClose(const PanelData&) override;
  void ChangePane(AirShipPopStyle style);
  void UpdateTime();
  void OnPlayClick();
  void Close();

  Node *progressPane_ = nullptr, *timePane_ = nullptr, *infoPane_ = nullptr, *levelProgress_ = nullptr;
  engine::Label *textInfo_ = nullptr, *progressText_ = nullptr, *timeLeftText_ = nullptr, *clockText_ = nullptr;
  kit::TextButton* playBtn_ = nullptr;
  AirShipPopStyle curStyle_ = AirShipPopStyle::Unknown;
};

/// Hands over the timed airship once it is ready, or the time of airship items, and flies it to the home button.
class AirShipRewardPop : public UIPanel {
 public:
  float GetBottomHeight() const override { return 0; }

 private:
  void Build() override;
  void OnOpen(const PanelData& data) override;
  void OnRefocus(const PanelData&) override { PlayAnimatorShow(); }
  void AddClips();
  void OnClaimClick();
  /// The airship flies to the button while "AirShipScaleTween" plays; `callback` on its arrival.
  void FlyToBtn(Node& target, Action callback);
  void RewardEnd();

  Node *hidePane_ = nullptr, *stage_ = nullptr, *airShipPop_ = nullptr;
  engine::Label* timeText_ = nullptr;
  bool pop4UseItem_ = false, claimed_ = false;
};
