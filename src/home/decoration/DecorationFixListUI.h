#pragma once

#include "engine/anim/Tween.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Shape.h"

#include <optional>
#include <vector>

#include "ui/panel/TiledBgUI.h"
#include "ui/panel/UIPanel.h"

class GiftBoxSpine;
class MoveByPath;
class StoryItem;
class TweenGraphView;
class UserHeader;
class DecorationFixListUI;
namespace kit {
class Bar;
class TextButton;
}  // namespace kit

struct DecorationFixListUIArgs {
  /// None: the scene's items that can be shown now.
  std::optional<std::vector<StoryItem*>> fixItems;
  bool showGuide = false;
  UserHeader* userHeader = nullptr;
};

/// A crown that flies from the crown counter to a fix button, as a ready-made effect.
class DecorationFlyCrownItem : public Node {
 public:
  void SetFlyCrownPosition(Vec2 position);
  /// Flies to the given node and then calls `arrived`.
  TweenGraphView& Graph() const { return *graph_; }

 protected:
  void Build() override;

 private:
  Node* flyCrown_ = nullptr;
  TweenGraphView* graph_ = nullptr;
};

/// One row of the fix list: the item's icon, name and price, and its button.
class DecorationItemFixVisual : public Node {
 public:
  static constexpr float kHeight = 132;

  void Setup(StoryItem* item, DecorationFixListUI* ui);
  StoryItem* Item() const { return item_; }
  kit::TextButton& GetBtn() const { return *btn_; }
  Node& Bg() const { return *bg_; }
  /// A crown has reached the button.
  void PlayArriveBtnAnim(Action then = {});
  void PlayFirstShowAnim(Action then, bool finishRightNow);
  void PlayFixedHideAnim(Action then);

 protected:
  void Build() override;
  void OnEnable() override;

 private:
  StoryItem* item_ = nullptr;
  DecorationFixListUI* ui_ = nullptr;
  Node *bg_ = nullptr, *tick_ = nullptr;
  Image* icon_ = nullptr;
  Label* text_ = nullptr;
  kit::TextButton* btn_ = nullptr;
  bool playShowAnim_ = false, playHideAnim_ = false;
};

/// The rows of the fix list, one an item, and the folding away of one of them.
class DecorationItemFixAdapter {
 public:
  explicit DecorationItemFixAdapter(Node& content) : content_(content) {}

  /// Makes a row for each item, and then calls `onSetupDataFinish`.
  void InitAdapter(std::vector<StoryItem*> items, DecorationFixListUI* ui, Action onSetupDataFinish = {});
  /// Folds the row at `index` away, after ending at once one that is still folding. Nothing for an index past the end.
  void AnimationRemove(size_t index, Action onComplete);
  /// Null past the end.
  DecorationItemFixVisual* GetItem(size_t index) const { return index < rows_.size() ? rows_[index] : nullptr; }

 private:
  Node& content_;
  std::vector<StoryItem*> datas_;
  DecorationFixListUI* ui_ = nullptr;
  Action onSetupDataFinish_;
  std::vector<DecorationItemFixVisual*> rows_;
  Tween addOrRemoveAnimation_;
};

/// The items of the scene that can be fixed now, with their prices, and the scene's progress. It flies the crowns of a
/// fix, replays what the last fixes changed, and pays the scene's rewards once it is complete.
class DecorationFixListUI : public UIPanel {
 public:
  void OnFixItemBtn(StoryItem* item, DecorationItemFixVisual* row);
  void ShowFixGuide(DecorationItemFixVisual* row);
  void SetTouch(bool open);
  void CloseUI(bool hideEffect);
  bool IsOnCloseBtn() const { return isOnCloseBtn_; }

  /// The back key closes it, except during a change animation or a crown flight, when it does nothing.
  void OnInvokeNativeBackTrigger() override {
    if (nativeBack_) Close();
  }
  float GetBottomHeight() const override { return 0; }

  /// When it has gone; true when its close button closed it.
  Signal<bool> OnHidden;

  // As designed.
  Seconds crownInterval = 0.08s, fixDelayTime = 0.3s, arriveAfterDelayTime = 0.2s, addProgressDelay = 0.6s;
  Seconds boxFlySpineDelay = 0.05s, boxJumpSpineDelay = 0.1s, boxOpenSpineDelay = 0s, boxOpenParticleDelay = 0.3s;

 protected:
  void Build() override;
  void OnOpen(const PanelData& data) override;
  void OnClose(const PanelData& data) override;
  void OnEffectPanelShow(EffectPanel& effectPanel) override;

 private:
  void PlayChangeAnimation(const std::vector<StoryItem*>& fixed, const std::vector<StoryItem*>& opened, Action end);
  void SceneComplete();
  /// Pays the scene's rewards and opens the box, once: false when it has been done or is not due.
  bool GrantRewards();
  void MakeBox();
  void PlayCrownFly(DecorationItemFixVisual* row, int count, Action end);
  void HideFixGuide();
  void RaiseUserHeader(bool raise);
  void OnCloseBtn();

  Node *list_ = nullptr, *content_ = nullptr, *progress_ = nullptr, *guideBg_ = nullptr, *flyLayer_ = nullptr;
  GiftBoxSpine* boxSpine_ = nullptr;
  MoveByPath* boxMoveByPath_ = nullptr;
  Node *boxPathStart_ = nullptr, *boxPathBend_ = nullptr;
  kit::Bar* areaProgressBar_ = nullptr;
  Label* areaProgressText_ = nullptr;
  std::optional<DecorationItemFixAdapter> adapter_;
  Node* guideArrow_ = nullptr;

  std::vector<StoryItem*> fixItems_;
  bool showGuide_ = false;
  Weak<UserHeader> userHeader_;
  bool nativeBack_ = true;
  int fixedValue_ = 0, totalValue_ = 0;
  Weak<EffectPanel> effectPanel_;
  bool isOnCloseBtn_ = false;
  Weak<DecorationItemFixVisual> guideVisual_;
  Weak<Node> guideOriginalParent_;
  bool isGuide_ = false;
  std::optional<ShapeStyle> cacheUserHeaderBg_;
  /// A complete scene whose rewards are still to be paid, from its opening until they are.
  bool completionDue_ = false;
};

enum class DecorationFixTipUIType { Tip = 0, Fix = 1 };

/// Says how crowns are earned: by playing levels, to which its button leads.
class DecorationFixTipUI : public TiledBgUI {
 public:
  float GetBottomHeight() const override { return 0; }

 protected:
  void Build() override;
  void OnOpen(const PanelData& data) override;

 private:
  void OnContinue();

  Label* titleText_ = nullptr;
  DecorationFixTipUIType type_ = DecorationFixTipUIType::Tip;
};
