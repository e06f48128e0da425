#pragma once

#include <string>
#include <vector>

#include "activities/race/RankEnum.h"
#include "config/tables/Hint.h"
#include "core/Prelude.h"
#include "engine/anim/Tween.h"
#include "engine/scene/Node.h"

class DailyRankActivityManager;
class DailyRankPanel;
class GiftBoxSpine;
class MoveByPath;
class TweenGraphView;
struct EventObj;
namespace engine {
class Image;
class Label;
class Shape;
}  // namespace engine
namespace kit {
class Tappable;
class TextButton;
}  // namespace kit

/// The daily race's manager, when it is registered.
DailyRankActivityManager* DailyRank();

/// A race value with the icon of its kind; the level screen and the combo show one too.
class RankValue : public Node {
 public:
  /// `plain` writes the number in ink, for a light panel, rather than as a headline over the game.
  explicit RankValue(float iconSize = 56, float textSize = 34, bool small = true, bool plain = false);

  void SetUp(RankEnum kind, int value);
  /// Counts the number from one value to the other.
  void DoRankValueChange(int startValue, int endValue);
  void SetRankValue(int value);
  /// Any text, as it stands.
  void SetRankValueText(const std::string& text);

  bool small = true;
  Seconds valueChangeTime = 0.6s, valueChangeDelayTime = 0.2s;
  Easing curve = Ease::OutQuad;

  engine::Image& Icon() const { return *icon_; }
  engine::Label& Value() const { return *value_; }

 private:
  engine::Image* icon_ = nullptr;
  engine::Label* value_ = nullptr;
  Tween count_;
};

/// The reward box of one place of the daily race.
class RankItemVisual : public Node {
 public:
  explicit RankItemVisual(int place);

  void Setup(DailyRankPanel* panel, std::vector<Hint> rewards);
  /// A copy of the box under the same parent, with its own path, for the box to fly from.
  RankItemVisual& Copy() const;

  /// The box with its sparkles and clips.
  GiftBoxSpine& BoxSpine() const { return *boxSpine_; }
  MoveByPath& BoxMoveByPath() const { return *boxMoveByPath_; }
  int Place() const { return place_; }

  DailyRankPanel* ui = nullptr;
  std::vector<Hint> rewards;

 protected:
  void Build() override;

 private:
  int place_;
  GiftBoxSpine* boxSpine_ = nullptr;
  MoveByPath* boxMoveByPath_ = nullptr;
  Node* pathEnd_ = nullptr;
};

/// One racer's lane: the name, a ship that travels the track as the racer progresses, and the place once finished,
/// with the claim of the player's box.
class RankProgressVisual : public Node {
 public:
  static constexpr Vec2 kSize{640, 96};

  void Setup(DailyRankPanel* panel, bool first, std::string roleId, int trackIndex, float match);
  void RefreshView();
  void SetLineActive(bool active);

  Seconds shipAppearDelay = 0.12s, nameAppearDelay = 0.1s;
  std::string role;
  bool isFirst = false;
  int track = 0;
  float matchTime = 0;
  DailyRankPanel* panel = nullptr;

 protected:
  void Build() override;
  void OnEnable() override;

 private:
  void RefreshName();
  void RefreshRank();
  void RefreshShip();
  void RefreshLastProgressView();
  void RefreshCurProgressView();
  /// The coloured part of the track, from its start.
  void SetTrackFill(float length);
  /// Puts the boat at a point of the lane, with its count on the side that has room: ahead of it on the first half of
  /// the track, behind it on the second, where the flag stands ahead.
  void PlaceShip(Vec2 at);
  void PlayLineAnim();
  void PlayShipIdleAnim();
  void PlayFirstAnim();
  void PlayShowNameView(Seconds delay, Action complete);
  void PlayProgressAnim();
  void PlayShowRankView(Action complete);
  void PlayShipMoveAnim(Vec2 from, Vec2 to, Seconds delay, Action complete);
  void OnRobotProgressRefresh(const EventObj& event);
  void OnRewardBtn();
  void Claim();
  bool IsSelf() const;
  const char* IdleAnimationName() const { return track % 2 == 1 ? "animation2" : "animation"; }

  Node *nameVisual_ = nullptr, *loading_ = nullptr, *rankVisual_ = nullptr, *rankTag_ = nullptr, *finishFlag_ = nullptr;
  /// Shows the place badge, which stands over the end of the track in place of the finish flag.
  void SetRankVisualActive(bool active);
  engine::Shape *selfBg_ = nullptr, *otherBg_ = nullptr, *progressBg_ = nullptr, *trackFill_ = nullptr,
                *shipSail_ = nullptr;
  engine::Label* nameText_ = nullptr;
  engine::Image *rankNumImg1_ = nullptr, *rankNumImg2_ = nullptr, *boxImage_ = nullptr;
  kit::Tappable *rankBtn_ = nullptr, *boxBtn_ = nullptr;
  kit::TextButton* rewardBtn_ = nullptr;
  Node *shipSpine_ = nullptr, *lineSpine_ = nullptr, *shipPoint_ = nullptr;
  RankValue* rankValue_ = nullptr;
  Node *lastProgressBar_ = nullptr, *lastProgressPoint_ = nullptr, *curProgressBar_ = nullptr,
       *curProgressPoint_ = nullptr;
  Node *firstPoint_ = nullptr, *lastPoint_ = nullptr, *curPoint_ = nullptr, *startPoint_ = nullptr,
       *endPoint_ = nullptr;
  Tween shipMove_;
};
