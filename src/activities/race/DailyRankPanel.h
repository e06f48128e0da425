#pragma once

#include <vector>

#include "activities/race/RankEnum.h"
#include "activities/race/RankScreens.h"
#include "config/tables/Hint.h"
#include "ui/panel/UIPanel.h"

class ActivityData;
class RankItemVisual;
class RankValue;
namespace engine {
class Label;
}

/// The countdown of a daily race: the race's time left, or the run's while no race is on.
class DailyRankActivityTimeVisual : public Node {
 public:
  void Init(ActivityData* counted);
  void RefreshTimeText();

  ActivityData* activity = nullptr;

 protected:
  void Build() override;
  void OnEnable() override;
  void Update() override { RefreshTimeText(); }

 private:
  engine::Label* timeText_ = nullptr;
  Node* clock_ = nullptr;
};

/// The text ids of a race kind: the race screen's description and the start screen's tip; empty for no kind.
std::string_view DailyRankDescriptionKey(RankEnum kind);
std::string_view DailyRankTipKey(RankEnum kind);
/// The stage's numeral for the title: empty on a day of fewer than two races.
std::string DailyRankTitleArgument(int rounds, int index);

/// Today's race explained, with the button that joins it.
class DailyRankStartPanel : public RankStartPanel {
 protected:
  void Build() override;
  void OnOpen(const PanelData& data) override;
  ARankActivityManager* Race() const override;
  void ShowRace() const override;

 private:
  void RefreshView();

  DailyRankActivityTimeVisual* timeVisual_ = nullptr;
  engine::Label *tipText_ = nullptr, *titleText_ = nullptr;
};

/// The daily race: the lanes of the player and the opponents, the boxes of the first three places and the countdown.
class DailyRankPanel : public UIPanel {
 public:
  bool AcceptNativeBackTrigger() override { return true; }
  /// As the cross: a race that is over is finished, and the next one offered.
  void OnInvokeNativeBackTrigger() override;
  float GetBottomHeight() const override { return 0; }

  /// The box of a place flies in and opens on the rewards, already granted; `complete` runs when that is over.
  void PlayFlyBoxAnim(int rank, const std::vector<Hint>& rewards, Action complete);

  Seconds boxFlySpineDelay = 0.05s, boxJumpSpineDelay = 0.1s, boxOpenSpineDelay = 0s, boxOpenParticleDelay = 0.3s;

 protected:
  void Build() override;
  void OnOpen(const PanelData& data) override;

 private:
  void InitView();
  void InitRewardView();
  void InitDescription();
  void InitProgressView();
  /// Hides the screen. A race that is over is ended, its place paid when no claim did so, and the next one offered;
  /// `explain` offers the explanation instead.
  void CloseSelf(bool explain = false);
  /// The race was ended by its run's close, not by this screen: the screen gives way to what that paid.
  void OnRaceEndedElsewhere();
  void OnExplainBtn();

  /// This screen ended the race: its claim, or its close settling a race that is over.
  bool endedHere_ = false;

  DailyRankActivityTimeVisual* timeVisual_ = nullptr;
  engine::Label *tipText_ = nullptr, *titleText_ = nullptr;
  std::vector<RankItemVisual*> itemVisuals_;
  Node* raceItemContent_ = nullptr;
  RankValue* rankValue_ = nullptr;
};
