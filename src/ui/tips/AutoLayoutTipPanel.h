#pragma once

#include "engine/widgets/Image.h"
#include "engine/widgets/Stack.h"
#include "ui/panel/UIPanel.h"

class TweenGraphView;

/// A speech bubble that points at a control and holds a text, a grid of rewards, or both. It flips and slides to stay
/// in view. Each setting counts once for a visit, and whatever it leaves empty keeps the usual look.
///
///     UI().ShowPanel<AutoLayoutTipPanel>()->SetBasic({.TouchClose = true})
///         .SetTextTip({.Text = Tr("locked"), .TextPath = AutoLayoutTipPanel::kPlainText}).SetTarget(lock).Apply();
class AutoLayoutTipPanel : public UIPanel {
 public:
  /// Ready-made templates: a wrapping `Label`, and a `kit::RewardCell`.
  static constexpr const char* kPlainText = "UIPrefab/Elements/Common/TipText";
  static constexpr const char* kPlainReward = "UIPrefab/Elements/Common/TipReward";

  /// The side of the target that the bubble is on. `Default` is above, and never flips.
  enum class Direction { Default, Top, Bottom };
  using ItemCallBack = std::function<void(int index, Node& item)>;

  struct BasicSetting {
    std::optional<Insets> Padding;
    float Spacing = 0;
    std::string BgPath, ArrowPath;
    /// Moves the arrow's tip sideways and away from the target's pivot.
    Vec2 ArrowTargetOffset;
    Direction BestDirection = Direction::Default;
    /// The area to stay in; the screen when null.
    Weak<Node> Constraint;
    /// A tap anywhere closes it.
    bool TouchClose = false;
  };
  struct TextTipSetting {
    std::optional<Insets> Padding;
    std::string Text, TextPath;
    std::function<void(const std::string& text, Node& item)> CallBack;
  };
  struct RewardTipSetting {
    int RewardCount = 0;
    /// Below 1 for a single row.
    int MaxRewardCountOneRow = 0;
    std::optional<Insets> RewardPadding;
    Vec2 RewardSpacing;
    std::string RewardPath;
    ItemCallBack RewardCallBack;
    /// The template of what stands between two rewards of a row.
    std::string RewardDecPath;
    ItemCallBack RewardDecCallBack;
  };

  AutoLayoutTipPanel& SetTarget(Node& target);
  AutoLayoutTipPanel& SetBasic(BasicSetting setting);
  AutoLayoutTipPanel& SetTextTip(const TextTipSetting& setting);
  AutoLayoutTipPanel& SetRewardTip(const RewardTipSetting& setting);
  /// Shows it at the end of the frame, if it has a target.
  void Apply();

  float GetBottomHeight() const override { return 0; }

 protected:
  void Build() override;
  void DoHideTween(PanelTween) override;
  void OnClose(const PanelData&) override;
  void OnDestroy() override;

 private:
  /// Shows a picture for the bubble's own look, or with an empty path that look again.
  static void Reskin(Node& part, const std::string& path);
  Node* TakeFromPool(const std::string& path, Node& parent);
  void ResetLook();
  void Appear();
  void PlaceByDirection(Direction direction);
  void KeepInsideArea(Direction direction);

  Node *closeButton_ = nullptr, *root_ = nullptr, *bubble_ = nullptr, *background_ = nullptr, *arrow_ = nullptr;
  Node *textContainer_ = nullptr, *rewardContainer_ = nullptr;
  TweenGraphView* graph_ = nullptr;
  Weak<Node> target_;
  std::optional<BasicSetting> basic_;
  Owner layoutRun_;
  std::vector<std::pair<std::string, Weak<Node>>> poolObjs_;
  std::vector<std::string> poolPaths_;
};
