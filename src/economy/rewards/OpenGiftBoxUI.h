#pragma once

#include "economy/rewards/OpenGiftBoxItemVisual.h"
#include "engine/anim/Animator.h"
#include "ui/anim/MoveByPath.h"
#include "ui/panel/UIPanel.h"

class OpenGiftBoxUI;

/// What `OpenGiftBoxUI` is opened with.
struct OpenGiftBoxUIArgs : CollectPoints {
  using Callback = std::function<void(OpenGiftBoxUI&)>;

  /// Of all the callbacks, each of which may be empty.
  OwnerRef owner;
  /// Borrowed for the visit, and given back to its parent hidden. Its clips are the caller's to play.
  Weak<Node> boxTransform;
  /// Flies the box in; its last point becomes the screen's place for the box.
  Weak<MoveByPath> boxMoveByPath;
  std::vector<Hint> rewards;
  std::optional<Vec2> rewardStartPoint;

  Callback onBoxFlyAnimStart, onBoxFlyAnimEnd, onOpenBtnShow, onBoxOpenAnim, onOpenBtnClick, onGetBtnShow,
      onGetBtnClick;
  /// For each reward that reaches its counter.
  std::function<void(OpenGiftBoxItemType)> onItemFlyArrvied;
  /// However the screen closes.
  Callback onClose;
  bool OnCloseHideEffectPanel = true;
};

/// A reward box over the whole screen: it flies in, one tap spreads its rewards out, and another flies them to their
/// counters. The rewards are granted already.
class OpenGiftBoxUI : public UIPanel {
 public:
  /// Clicks are blocked during `Anim`.
  enum class State { Idle = 0, Anim = 1 };

  static OpenGiftBoxItemType GetType(int itemId);
  /// For each reward in the given order, the index of its slot: the first free one of its type, else any that is left.
  static std::vector<size_t> BindTargetPoint(const std::vector<Hint>& rewards,
                                             const std::vector<OpenGiftBoxItemType>& slots);

  /// The screen has no veil unless its caller shows one.
  void PlayShowBg() { PlayClip(*mask_, "mask_chuxian"); }
  void PlayHideBg() { PlayClip(*mask_, "mask2"); }
  /// Where the box lands, in the world.
  Vec2 GetBoxPosition() const;
  void SetState(State state) { SetTouch(state == State::Idle); }
  void SetTouch(bool open) { open ? ResumeUIClick() : DisableUIClick(); }
  void CloseUI();

  float GetBottomHeight() const override { return 0; }

 protected:
  void Build() override;
  void OnOpen(const PanelData& data) override;
  void OnClose(const PanelData&) override;

 private:
  struct Binding {
    Hint reward;
    Vec2 point;
    OpenGiftBoxItemVisual* visual = nullptr;
  };

  Node& AddButton(std::string name, std::string captionId, const std::string& clipSuffix, Action onClick);
  void BindRewards();
  void PlayBoxFlyAnim();
  void OnOpenBtn();
  void PlayShowRewardAnim();
  void OnGetBtn();
  void Collect(const Binding& binding);
  void Notify(const OpenGiftBoxUIArgs::Callback& callback);
  void LetGo(const Hint& reward);

  Node *mask_ = nullptr, *boxContainer_ = nullptr, *animContent_ = nullptr, *openBtn_ = nullptr, *getBtn_ = nullptr;
  OpenGiftBoxUIArgs args_;
  /// The coins and diamonds of the box that the screen's counters leave out until they fly in.
  std::vector<Hint> heldBack_;
  Weak<Node> boxHome_;
  /// In the order of their slots.
  std::vector<Binding> pairs_;
  size_t arrived_ = 0;
};
