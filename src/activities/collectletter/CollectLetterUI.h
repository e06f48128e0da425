#pragma once

#include <functional>
#include <vector>

#include "config/tables/Hint.h"
#include "ui/panel/UIPanel.h"

class CollectLetterBtn;
class CollectLetterItem;
class CollectLetterItemVisual;
class CollectLetterUI;
class TweenGraphView;
namespace engine {
class Label;
class RecyclingList;
}  // namespace engine

/// A row of the stage list: the stage's number on the road, its reward, and whether it is reached, claimed or still
/// locked.
class CollectLetterStageVisual : public Node {
 public:
  static constexpr float kWidth = 560, kHeight = 128;

  CollectLetterStageVisual();

  void Setup(CollectLetterItem& stage);
  CollectLetterItem* Data() const { return data_; }

 private:
  void RefreshState();
  void OnBgBtn();

  engine::Label *idText_ = nullptr, *idTextGray_ = nullptr, *needText_ = nullptr;
  CollectLetterItemVisual* itemVisual_ = nullptr;
  Node *giftBgObj_ = nullptr, *itemBgObj_ = nullptr, *progressUpObj_ = nullptr, *barUpObj_ = nullptr;
  Node *progressDownObj_ = nullptr, *barDownObj_ = nullptr, *idGrayObj_ = nullptr, *lockObj_ = nullptr;
  Node *rewardedObj_ = nullptr, *lightEffect_ = nullptr;
  TweenGraphView* tweenGraphView_ = nullptr;
  CollectLetterItem* data_ = nullptr;
  Hint hint_;
};

/// One recycled row of the stage list.
class CollectLetterItemViewsHolder : public Component {
 public:
  int itemIndex = 0;
  CollectLetterStageVisual* visual = nullptr;
};

/// The list of stages, the last at the top, scrolled so that the first stage still to claim sits at its bottom.
class CollectLetterListAdapter : public Node {
 public:
  explicit CollectLetterListAdapter(Vec2 size);

  void RefreshView(std::vector<CollectLetterItem*> stages, CollectLetterUI& ui, Action callback = {});
  void SetupData();
  void ScrollTo(const std::vector<CollectLetterItem*>& stages);

  const std::vector<CollectLetterItem*>& Data() const { return data_; }
  engine::RecyclingList& List() const { return *list_; }

 private:
  Node* CreateViewsHolder(int index, Node& parent);
  void UpdateViewsHolder(CollectLetterItemViewsHolder& holder);

  std::vector<CollectLetterItem*> data_;
  CollectLetterUI* ui_ = nullptr;
  Action onSetupDataFinish_;
  engine::RecyclingList* list_ = nullptr;
};

/// Collect letters' main screen: the entry as its header and every stage of the run.
class CollectLetterUI : public UIPanel {
 public:
  float GetBottomHeight() const override { return 0; }
  void CloseUI();
  /// Closes it when the activity is no longer usable.
  void OnCheckSwitch();

 protected:
  void Build() override;
  void OnOpen(const PanelData& data) override;

 private:
  void RefreshStages();
  void OnExplainBtn();
  void OnCloseBtn();

  CollectLetterBtn* collectLetterBtn_ = nullptr;
  CollectLetterListAdapter* adapter_ = nullptr;
};

/// How collect letters works, with the current stage's need, and a way into the next level.
class CollectLetterExplainUI : public UIPanel {
 public:
  float GetBottomHeight() const override { return 0; }
  void CloseUI();
  /// Closes it when the activity is no longer usable.
  void OnCheckSwitch();

 protected:
  void Build() override;
  void OnOpen(const PanelData& data) override;

 private:
  void OnCloseBtn();
  void OnLevelBtn();

  engine::Label* explainText_ = nullptr;
  CollectLetterBtn* collectLetterBtn_ = nullptr;
  UIPanel* source_ = nullptr;
};
