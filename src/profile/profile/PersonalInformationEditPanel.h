#pragma once

#include "core/Prelude.h"
#include "engine/scene/Node.h"
#include "ui/panel/UIPanel.h"

struct DataHead;
namespace engine {
class Image;
class ScrollView;
}  // namespace engine

/// An owned head in the selection grid, with its own frame, marked while it is the one shown.
class UserHeadSelectGridCell : public Node {
 public:
  void SetHead(const DataHead& row);

 protected:
  void Build() override;
  void OnEnable() override;

 private:
  void UpdateHead();
  void UpdateHeadFrame(bool force);
  void UpdateSelected();
  void OnBtnClicked();

  const DataHead* headData = nullptr;
  engine::Image *mHead = nullptr, *mHeadFrame = nullptr;
  Node* mSelected = nullptr;
  std::string curHeadPath, curHeadFramePath;
};

/// The grid of the heads the player owns, earliest owned first.
class UserHeadSelectGridAdapter : public Node {
 public:
  void ResetData();
  /// Negative when `a` was owned first.
  static int HeadSortFunc(const DataHead& a, const DataHead& b);

 protected:
  void Build() override;
  void OnEnable() override;

 private:
  engine::ScrollView* list_ = nullptr;
  Node* grid_ = nullptr;
  std::vector<const DataHead*> data_;
  std::vector<UserHeadSelectGridCell*> cells_;
};

/// Where the player changes the name and chooses a head.
class PersonalInformationEditPanel : public UIPanel {
 public:
  bool ForbidBanner() const override { return true; }

 protected:
  void Build() override;
  void OnOpen(const PanelData&) override;

 private:
  void OnCloseClicked() { Close(); }
  void OnEditNameBtnClicked();
};
