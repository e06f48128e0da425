#pragma once

#include <string>
#include <vector>

#include "activities/core/AActivityEnter.h"
#include "level/grid/UICollectItemBase.h"

class ActivityData;
struct EventObj;
namespace kit {
class Bar;
}
namespace engine {
class Label;
}

/// A holder of a countdown text inside a theme's animation; hidden until it has a time to show.
class LeftTimeShow : public Node {
 public:
  engine::Label& CountDownText() const { return *countDownText_; }

 protected:
  void Build() override;

 private:
  engine::Label* countDownText_ = nullptr;
};

/// A theme's looks, from the activity id.
namespace WeekendTheme {
/// What tells one theme from another.
struct Look {
  /// "LasVegas", "Danube" or "Rio".
  std::string_view name;
  /// The home entry's and the level's icons, and the tip's animation.
  std::string_view button, progress, tip;
  /// The tip's line as the theme starts.
  std::string_view startSubtitle;
};
/// The theme of an activity; none for an id that is no theme's.
const Look* LookOf(int activityId);
/// The theme's name; the first theme's for any other id.
std::string_view Name(int activityId);
/// The animated icon of the home entry.
std::string EnterSpineUrl(int activityId);
}  // namespace WeekendTheme

/// The weekend collection's entry on the home page: the theme's animated icon, the time left and a red dot. The icon
/// celebrates while the dot shows.
class WeekendCollectionEnter : public AActivityEnter {
 public:
  WeekendCollectionEnter();

  void SetActivityId(int activityId);
  int GetActivityId() const override { return activityId; }
  void Init() override;
  bool TryEnter() override;
  /// "wancheng" while the red dot shows, else "jingzhi".
  std::string GetAnimName() const;

 protected:
  void OnDisable() override;
  void Update() override;

 private:
  void LoadSpine();
  void PlayIconAnimation();
  void UpdateTimeCon();

  Node* mTimeCon = nullptr;
  engine::Label* mTimeText = nullptr;
  Node* spineParent = nullptr;
  float stepTime = 1;
  int activityId = -1;
  std::string iconSpinePath;
  Weak<Node> goSpine;
  int64_t lastUpdateTime = 0;
  Owner listeners_;
};

/// The weekend button of a normal level: the count collected towards the next box, and where the items fly to.
class WeekendCollectBtnScript : public AActivityEnter {
 public:
  static constexpr std::string_view WeekendBtnCountDown = "WeekendBtnCountDown";

  WeekendCollectBtnScript();

  int GetActivityId() const override;
  void Init() override;
  bool TryEnter() override;
  Node& CenterPoint() const { return *centerPoint_; }
  /// Square, 150 for Rio and 111 for the other themes.
  static float GetIconSize(int activityId);
  /// "count/target" and the fill, for the count shown.
  void RefreshCollectProgress(int count);
  /// (text, fill) for a count against rising targets.
  static std::pair<std::string, float> ProgressOf(int count, const std::vector<int>& targets);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  /// An item reached the button: the count it brings, with a hop.
  void OnCollectItemChange(const EventObj& event);

  kit::Bar* slicedFilledImage = nullptr;
  Node* centerPoint_ = nullptr;
  std::vector<int> ItemValue;
  int curItemSum = 0;
  Owner listeners_;
};

/// A weekend item on a cell of the grid.
class WeekendCollectGridScript : public UICollectItemBase {
 public:
  WeekendCollectGridScript() : UICollectItemBase({}) {}

  /// Upright, and drawn above the cells.
  void Reset();
};
