#pragma once

#include <map>
#include <vector>

#include "core/Prelude.h"
#include "engine/anim/Tween.h"
#include "engine/scene/Node.h"

class ActivityDetail;
class CollectionDetail;

/// One step of the album's grand flash: a collection's card, and the pause before the next one flashes.
struct CollectionFlashItem {
  Node* FlashItem = nullptr;
  Seconds NextFlashTime{0.12};
  double readyTime = 0;
  CollectionDetail* detail = nullptr;
};

/// The animation of a themed album page: every souvenir flashing in the theme's order before the grand prize, and
/// the shine and count-up of pieces that the player has not seen yet.
class ACollectionTweenController : public Component {
 public:
  ACollectionTweenController();
  ~ACollectionTweenController() override;

  /// Flashes every souvenir; a prize to claim is announced between `tweenStart` and `tweenEnd`, then its pop-up opens.
  /// Nothing while the prize is locked.
  virtual void PlayFinalRewardTween(Action tweenStart, Action tweenEnd);
  /// Shows on a card the pieces not seen yet, or takes that away.
  virtual void SetDetailWaitClick(CollectionDetail* view, bool waitClick);

  void SetFlashOrder(std::vector<CollectionFlashItem> items) { mOrderedFlashDetails = std::move(items); }
  ActivityDetail* HeadDetail() const { return headDetail; }
  bool HasProgressFlash(int detailId) const { return flashSpines.contains(detailId); }

  Seconds mProgressTweenTime{0.8};

 protected:
  void OnDisable() override;
  void OnDestroy() override;
  /// The sequences of this page, stopped when it hides.
  std::vector<Tween> mSequences;

 private:
  void Flash(CollectionFlashItem& item);
  void Keep(Tween sequence);

  std::vector<CollectionFlashItem> mOrderedFlashDetails;
  ActivityDetail* headDetail = nullptr;
  std::map<int, Weak<Node>> flashSpines;
};

class DanubeTweenController : public ACollectionTweenController {};
class RioTweenController : public ACollectionTweenController {};

/// Las Vegas adds a marquee that lights up with the grand prize, and fireworks that go off now and then.
class LasVegasTweenController : public ACollectionTweenController {
 public:
  LasVegasTweenController(Node& light, Node& fireworks) : mLight(&light), mFireworks(&fireworks) {}

  Seconds mFireworksPlayInterval{3};

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ChooseLight();

  Weak<Node> mLight, mFireworks;
};
