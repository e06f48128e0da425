#pragma once

#include <vector>

#include "activities/core/ActivityViewManager.h"
#include "core/Prelude.h"
#include "engine/scene/Node.h"

class ACollectionTweenController;
class ActivityData;
class ActivityDetail;
class QualityStar;
struct CollectionTheme;
namespace engine {
class Image;
class Label;
}  // namespace engine
namespace kit {
class Bar;
class TextButton;
}  // namespace kit

/// The album's grand prize: how much it pays, the time left, and whether it is won.
class CollectionHeadDetail : public Node, public IActivityDetailView {
 public:
  CollectionHeadDetail();

  void OnDetailRefresh(ActivityDetail& detail) override;
  void RefreshTimeText();
  void RefreshState();
  ActivityDetail* Detail() const { return activityDetail; }

 protected:
  void Update() override;

 private:
  Node *mFinishCon = nullptr, *mUnFinishCon = nullptr;
  engine::Label *mTimeText = nullptr, *mRewardNumText = nullptr, *mCountText = nullptr;
  ActivityDetail* activityDetail = nullptr;
};

/// One collection of the album: its souvenir faint, grey or in colour as the pieces come, its stars, its bar, and a
/// "new" mark for pieces that the player has not looked at. A tap tells about it, or claims it once complete.
class CollectionDetail : public Node, public IActivityDetailView {
 public:
  enum class CollectionState { Lock = 0, Running = 1, Reached = 2 };

  CollectionDetail();

  void OnDetailRefresh(ActivityDetail& detail) override;
  void InitTweenController(ACollectionTweenController* controller) { tweenController = controller; }

  static CollectionState StateOf(const ActivityDetail& detail);
  CollectionState State() const { return state; }
  /// The fade, gray or normal icon, whichever shows.
  engine::Image* CurShowIcon() const;
  kit::Bar* Progress() const { return mProgress; }
  engine::Label* ProgressText() const { return mProgressText; }
  Node* WaitClickItem() const { return mWaitClickItem; }
  Node& ProgressFlashContainer() const { return *mProgressFlashCon; }
  ActivityDetail* Detail() const { return activityDetail; }
  int DetailId() const;
  QualityStar& Star() const { return *mStar; }
  double LoadSuccessGameTime = 0;

 protected:
  void OnEnable() override;

 private:
  void RefreshIcons();
  void RefreshWaitClick();
  void OnClick();

  engine::Image *mNormalIcon = nullptr, *mGrayIcon = nullptr, *mFadeIcon = nullptr, *mShadowIcon = nullptr;
  Node *mStarNormalCon = nullptr, *mStarFinishedCon = nullptr, *mWaitClickItem = nullptr, *mProgressFlashCon = nullptr;
  Node *mDoneMark = nullptr, *mClaimMark = nullptr;
  QualityStar* mStar = nullptr;
  kit::Bar* mProgress = nullptr;
  engine::Label *mProgressText = nullptr, *mName = nullptr;
  CollectionState state = CollectionState::Lock;
  ActivityDetail* activityDetail = nullptr;
  ACollectionTweenController* tweenController = nullptr;
};

/// A themed album's page: the grand prize above, a card for each collection below, and the theme's animation.
class CollectionDetailCon : public Node {
 public:
  /// The page of the activity's theme, built under `parent`.
  static CollectionDetailCon& Create(Node& parent, const ActivityData& activity);

  explicit CollectionDetailCon(const CollectionTheme& theme);

  void ShowDetails(const std::vector<ActivityDetail*>& details);
  void RefreshDetail(const ActivityDetail& detail);
  void OnActivityOpen();
  void OnActivityClose();
  void TryPlayFinalRewardTween(Action tweenStart, Action tweenEnd);
  ACollectionTweenController& TweenController() const { return *mTweenController; }
  const std::vector<CollectionDetail*>& SubDetails() const { return subDetails; }

 protected:
  void OnDestroy() override;

 private:
  void LoadHeadDetail(ActivityDetail& detail);
  void LoadSubDetail(ActivityDetail& detail, std::size_t index);

  const CollectionTheme& mTheme;
  Node* mHeadDetailCon = nullptr;
  std::vector<Node*> mSubDetailCons;
  ACollectionTweenController* mTweenController = nullptr;
  CollectionHeadDetail* headDetail = nullptr;
  std::vector<CollectionDetail*> subDetails;
};
