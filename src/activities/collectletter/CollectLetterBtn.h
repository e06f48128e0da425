#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/tables/Hint.h"
#include "core/Prelude.h"
#include "engine/Timer.h"
#include "ui/kit/Buttons.h"
#include "ui/panel/PanelSetting.h"

class CollectLetterItem;
class EasingProgress;
class FlyCollectLetterEffect;
class GiftBox;
class TweenGraphView;
struct DataItem;
namespace engine {
class Image;
class Label;
class Particles;
}  // namespace engine
namespace kit {
class Bar;
}

/// One stage's reward: its item with the count, or its gift box. In the entry, and in each row of the stage list.
class CollectLetterItemVisual : public Node {
 public:
  static constexpr float kSize = 104;

  CollectLetterItemVisual();

  void Setup(CollectLetterItem* stage);
  /// Shows it or leaves its place empty, while a copy of it flies; its particles are switched on their own.
  void SetShow(bool show);
  /// A ribbon of sparks behind `along`, the flying copy, above every screen; it fades out when hidden.
  void ShowTrailEffect(Node* along = nullptr);
  void HideTrailEffect();
  void SetBgParticleActive(bool active);
  void PlayBoxHideAnim();
  void SetItemContentSortingLayer(PanelLayer layer);
  void SetGiftContentSortingLayer(PanelLayer layer);
  void ResetItemContentSortingLayer();
  void ResetGiftContentSortingLayer();
  void SetBtnEnable(bool enable);
  /// A gift shows what it holds, a locked stage what it waits for.
  void OnBtn();

  CollectLetterItem* Data() const { return data_; }
  const Hint& GetHint() const { return hint_; }
  bool IsGift() const { return isGift_; }
  Node* giftTransform() const { return giftTransform_; }
  /// The gift's box, whose clips land it, hop it and open it; null for an item.
  GiftBox* giftSpine() const { return giftSpine_; }
  Node& ItemContent() const { return *itemContent_; }
  Node& GiftContent() const { return *giftContent_; }

 private:
  void ShowRewardTip();
  void ShowLockTip();

  Node *canvasGroup_ = nullptr, *itemContent_ = nullptr, *giftContent_ = nullptr, *numBg_ = nullptr;
  Node *bgParticle_ = nullptr, *trailEffectContent_ = nullptr, *giftTransform_ = nullptr;
  Particles* backgroundGlints_ = nullptr;
  GiftBox* giftSpine_ = nullptr;
  TweenGraphView* tweenGraphView_ = nullptr;
  engine::Image* icon_ = nullptr;
  engine::Label* count_ = nullptr;
  kit::Tappable* btn_ = nullptr;
  Weak<Node> trailGo_;
  CollectLetterItem* data_ = nullptr;
  Hint hint_;
  const DataItem* config_ = nullptr;
  bool isGift_ = false;
  std::string path_;
  std::optional<Sorting> itemContentOriginLayer_, giftContentOriginLayer_;
};

/// The flying letter badge of the home effect.
class CollectLetterFlyVisual : public Node {
 public:
  CollectLetterFlyVisual();

  /// Takes the current language's badge; copies of it fly without enabling.
  void Refresh();

 protected:
  void OnEnable() override;

 private:
  engine::Image* letterIcon_ = nullptr;
  engine::Label* letters_ = nullptr;
};

/// The entry of collect letters: the language's letter badge, the current stage's reward, a bar of the points toward
/// it and the run's time left. On the home page it also plays the home effect's rise of the bar and the flights of
/// the rewards it claims; it shows what the last of those ended on, so that the rise can start there. The two
/// collect-letters screens carry it as their header.
class CollectLetterBtn : public kit::Tappable {
 public:
  /// Seconds that the scene would set.
  static constexpr Seconds showFlyItemUIDelay{0.35f}, boxFlySpineDelay{0.1f}, boxJumpSpineDelay{0.2f},
      boxOpenSpineDelay{0.1f}, stepTime{1.0f};

  CollectLetterBtn();

  /// Shows the activity as it stands, on the home page and in the header of its screen alike.
  void Init();
  /// The home effect whose flights the claims play.
  void SetFlyEffect(FlyCollectLetterEffect* effect) { flyCollectLetterEffect_ = effect; }
  /// Shows the stage and the points that the last rise ended on; during a rise and its claim, once they are over.
  void InitView();

  void TryPlayAddProgressAnim(std::function<void(int stageCount)> playComplete, Action noPlayComplete);
  /// After a rise that played, ends it: `claimed` runs once the rewards have been shown, or at once without any.
  void TryClaimReward(int stageCount, Action claimed);
  void PlayLetterArrviedAnim();
  void PlayItemFlyEndAnim(Action complete);
  void PlayBoxOnOpenBtnAnim();
  void PlayBoxOnGetBtnAnim();
  void SetBgParticleActive(bool active);

  kit::Tappable& GetBtn() { return *this; }
  /// Plays a flow of a tween graph; `complete` runs when it ends, or at once when it cannot play.
  static void PlayFlow(TweenGraphView& graph, std::string_view id, Action complete = {});
  CollectLetterItemVisual& GetItemVisual() const { return *itemVisual_; }
  Node& LetterIcon() const { return *letterIcon_; }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  /// The stages still to fill, by their place in the run, each with the score its bar starts from. Places rather than
  /// stages: a run that begins meanwhile builds its stages anew.
  using Queue = std::vector<std::pair<int, int>>;

  void OnBtn();
  void SetProgressText(int score, int need);
  void SetProgress(float value);
  void PlayMultiStageAnimation(int fromIndex, int fromScore, int toIndex, int toScore,
                               std::function<void(int)> complete);
  void PlaySingleStageAnimation(int from, int to, CollectLetterItem& stage, Action complete);
  void PlayFullStageAnimation(std::shared_ptr<Queue> queue, Action complete);
  void PlayItemChangeAnimation(int beforeIndex, int afterIndex, Action complete);
  /// The rise and its claim are over: a run's stages built anew meanwhile are shown now.
  void EndAnimation();
  void ShowRewardsTogether(const std::vector<Hint>& rewards, Action complete);
  void PlayBoxFly(const std::vector<Hint>& rewards, Action complete);
  void PlayItemFly(const Hint& reward, Action complete);
  void FlyBack(bool withBackAnimation, Action complete);
  FlyCollectLetterEffect* flyCollectLetterEffect_ = nullptr;
  TweenGraphView *itemPointTweenGraphView_ = nullptr, *itemTweenGraphView_ = nullptr;
  engine::Image* letterIcon_ = nullptr;
  engine::Label *letters_ = nullptr, *progressText_ = nullptr, *timeText_ = nullptr;
  kit::Bar* tempBar_ = nullptr;
  EasingProgress* progressBar_ = nullptr;
  Node *timeObj_ = nullptr, *itemPoint_ = nullptr, *clock_ = nullptr;
  CollectLetterItemVisual* itemVisual_ = nullptr;
  int64_t lastUpdateTime_ = 0;
  Timer flyItemTimer_;
  /// From a rise that plays to the end of its claim; a run's stages built anew meanwhile wait for that end.
  bool animating_ = false, initPending_ = false;
};
