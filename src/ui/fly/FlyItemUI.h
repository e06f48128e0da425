#pragma once

#include "economy/counters/ShopBtnBase.h"
#include "economy/rewards/OpenGiftBoxItemVisual.h"
#include "ui/anim/MoveByPath.h"
#include "ui/panel/UIPanel.h"

class FlyItemUI;

namespace engine {
class Label;
}

/// What `FlyItemUI` is opened with.
struct FlyItemUIArgs : CollectPoints {
  using Callback = std::function<void(FlyItemUI&)>;

  /// Of all the callbacks, each of which may be empty.
  OwnerRef owner;
  /// Borrowed for the visit, and given back to its parent hidden.
  Weak<Node> itemTransform;
  /// Flies it in; its last point becomes the panel's place for the item.
  Weak<MoveByPath> itemMoveByPath;
  Hint reward;

  bool playShowBgAnim = true, playHideBgAnim = true;
  Seconds showBgDelay{}, showBgDuration = 0.3s, hideBgDelay{}, hideBgDuration = 0.2s;
  /// From 0 to 255.
  float bgTargetAlpha = 255;

  /// Whether the item flies on to its counter.
  bool playCollectAnim = true;
  /// A copy of `itemTransform` flies on, rather than the reward's usual look.
  bool cloneItemTransform = false;
  std::function<void(Node& copy)> onCloneItemTransform;

  Callback onItemFlyAnimStart, onItemFlyAnimEnd, onGetBtnClick;
  std::function<void(OpenGiftBoxItemType)> onItemFlyArrvied;
  /// However the panel closes.
  Callback onClose;
};

/// Presents one earned item on a dimmed screen: it flies in, waits for the button and flies on to its counter.
class FlyItemUI : public UIPanel {
 public:
  /// Clicks are blocked during `Anim`.
  enum class State { Idle = 0, Anim = 1 };

  FlyItemUI& SetTitleEnable(bool show);
  FlyItemUI& SetDescriptionEnable(bool show);
  FlyItemUI& SetTitleKey(std::string translateId);
  FlyItemUI& SetDescriptionKey(std::string translateId);

  /// Where the item waits, in the world.
  Vec2 GetItemPosition() const;
  void SetState(State state) { SetTouch(state == State::Idle); }
  void SetTouch(bool open) { open ? ResumeUIClick() : DisableUIClick(); }

  float GetBottomHeight() const override { return 0; }

 protected:
  void Build() override;
  void OnOpen(const PanelData& data) override;
  void OnClose(const PanelData&) override;
  void DoHideTween(PanelTween) override;

 private:
  void PlayItemFlyAnim();
  void PlayShowBgAnim();
  void OnGetBtn();
  OpenGiftBoxItemVisual& CreateItemVisual();
  void PlayCollectRewardAnim();
  void Notify(const FlyItemUIArgs::Callback& callback);

  Node *bg_ = nullptr, *stage_ = nullptr, *getBtn_ = nullptr, *animContent_ = nullptr;
  Label *title_ = nullptr, *description_ = nullptr;
  FlyItemUIArgs args_;
  /// The reward, granted already, reaches the counters as it lands.
  HeldRewards held_;
  Weak<Node> itemHome_;
  Tween backgroundFade_;
  bool isBgShown_ = false;
};
