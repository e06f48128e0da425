#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "activities/race/RankScreens.h"
#include "config/tables/Hint.h"
#include "economy/rewards/GiftBoxSpine.h"
#include "ui/panel/UIPanel.h"

class GiftBox;
class MoveByPath;
class TweenGraphView;
class WeekendRankActivityManager;
namespace engine {
class Image;
class Label;
class ScrollView;
class Shape;
}  // namespace engine
namespace kit {
class Tappable;
class TextButton;
}  // namespace kit

/// The weekend race's manager, when it is registered.
WeekendRankActivityManager* WeekendRank();
/// The countdown of the weekend race: "race_finished" once it is over, else its time left.
void WriteWeekendRankTime(engine::Label& label);

/// The box that flies out of a row of the ranking, in the wrapping of its place.
class WeekendRankBoxSpine : public GiftBoxSpine {
 public:
  /// "jinse", "lanse", "luse", else "muwen".
  static std::string GetSkinName(int rank);

  WeekendRankBoxSpine() : GiftBoxSpine(96) {}
  void SetRank(int rank);
};

/// One row of the ranking: the place, the racer's name and flag, the value and the box of a rewarded place.
class WeekendRankItemVisual : public Node {
 public:
  static constexpr Vec2 kSize{600, 92};

  void SetRankRole(const std::string& role, int rank, int rankValue, Weak<Node> rewardConstraint);
  Node& BoxTrans() const;
  int Rank() const { return rank_; }

 protected:
  void Build() override;

 private:
  void OnBoxBtn();

  engine::Shape *selfBg_ = nullptr, *otherBg_ = nullptr;
  engine::Image *rankTag_ = nullptr, *flag_ = nullptr, *boxImage_ = nullptr;
  engine::Label *rankText_ = nullptr, *top3RankText_ = nullptr, *selfNameText_ = nullptr, *otherNameText_ = nullptr,
                *selfValueText_ = nullptr, *otherValueText_ = nullptr;
  kit::Tappable* boxBtn_ = nullptr;
  int rank_ = 0;
  Weak<Node> constraint_;
};

/// The ranking as a scrolling list of rows.
class WeekendRankListAdapter : public Node {
 public:
  using Entry = std::tuple<std::string, int, int>;

  explicit WeekendRankListAdapter(Vec2 size) : size_(size) {}

  void RefreshView(const std::vector<std::string>& rankList, Weak<Node> rewardConstraint);
  /// Brings the player's row into view, with the row above it first.
  void ScrollToSelf(Action callBack = {});
  /// The row of an item when it is in view.
  WeekendRankItemVisual* GetVisibleItem(int index) const;

  std::vector<Entry> Data;

 protected:
  void Build() override;

 private:
  engine::ScrollView* list_ = nullptr;
  std::vector<WeekendRankItemVisual*> rows_;
  Vec2 size_;
  Weak<Node> constraint_;
};

/// The weekend race explained, with the button that joins it.
class WeekendRankStartPanel : public RankStartPanel {
 protected:
  void Build() override;
  void OnOpen(const PanelData& data) override;
  void Update() override;
  ARankActivityManager* Race() const override;
  void ShowRace() const override;

 private:
  engine::Label* timeText_ = nullptr;
};

/// The weekend ranking while the race runs, and at its close the player's place with the claim of its box.
class WeekendRankPanel : public UIPanel {
 public:
  bool AcceptNativeBackTrigger() override { return true; }
  /// As the cross: the pop-ups waiting behind it come next.
  void OnInvokeNativeBackTrigger() override;
  float GetBottomHeight() const override { return 0; }

  /// The box flies from the row of the place and opens on the rewards, already granted; `complete` runs when that is
  /// over, or at once when the row is out of view.
  void PlayFlyBoxAnim(int rank, const std::vector<Hint>& rewards, Action complete);

  Seconds boxFlySpineDelay = 0.05s, boxJumpSpineDelay = 0.1s, boxOpenSpineDelay = 0s, boxOpenParticleDelay = 0.3s;

 protected:
  void Build() override;
  void OnOpen(const PanelData& data) override;
  void Update() override;

 private:
  /// What the screen shows of the race: running, over with a box to claim, over with nothing.
  enum class Stage { Running, Claim, Over };
  Stage CurrentStage() const;
  void RefreshRankState();
  void RefreshRankList();
  void OnContinueButton();
  void CloseSelf();
  /// The race was ended by its run's close, not by this screen: the screen gives way to what that paid.
  void OnRaceEndedElsewhere();

  /// This screen ended the race: its claim, or its close settling a race that is over.
  bool endedHere_ = false;
  /// The stage last shown: a race that ends while the screen is open is shown over at once, its button a claim.
  Stage shownStage_ = Stage::Running;

  Node *normal_ = nullptr, *finishReward_ = nullptr, *finishNoReward_ = nullptr, *closeBtn_ = nullptr,
       *timeLine_ = nullptr, *constraint_ = nullptr;
  engine::Label *timeText_ = nullptr, *finishRankText_ = nullptr, *finishNoRewardRankText_ = nullptr;
  engine::Image* rewardBox_ = nullptr;
  kit::TextButton* continueBtn_ = nullptr;
  WeekendRankListAdapter* listAdapter_ = nullptr;
  MoveByPath* flyBoxPath_ = nullptr;
  Node* pathStart_ = nullptr;
};
