#pragma once

#include <map>
#include <vector>

#include "core/Prelude.h"
#include "engine/scene/Node.h"
#include "profile/profile/PersonalInformationTabs.h"

namespace engine {
class Image;
class Label;
class ScrollView;
}  // namespace engine
namespace kit {
class Tappable;
}

class OtherInformationCell;

/// One number of a module: its icon, its value and its name.
class OtherInformationModuleCell : public Node {
 public:
  void UpdateCell(IPersonalInformationCell& cell);

 protected:
  void Build() override;

 private:
  engine::Image* mIcon = nullptr;
  engine::Label *mNameText = nullptr, *mNumText = nullptr;
};

/// A titled group of cells, which come from the pool of the cell view.
class OtherInformationModule : public Node {
 public:
  void UpdateModule(IPersonalInformationModule& module);

 protected:
  void Build() override;
  void OnDestroy() override;

 private:
  engine::Label* mNameText = nullptr;
  Node* mCellCon = nullptr;
  std::map<PersonalInformationTabModuleCell, OtherInformationModuleCell*> cellDic;
};

/// The list of one tab's modules, read afresh at every showing.
class OtherInformationTabScroll : public Node {
 public:
  void Show(IPersonalInformationTab& tab);
  void Hide() { SetActive(false); }
  void ResetData();

 protected:
  void Build() override;
  void OnEnable() override;

 private:
  IPersonalInformationTab* tabInfo = nullptr;
  engine::ScrollView* list_ = nullptr;
  /// By module kind: a tab holds at most one of each.
  std::map<PersonalInformationTabModule, OtherInformationModule*> rows_;
};

/// A tab's button, which ignores taps while it is the selected one.
class OtherInformationTabBtn : public Node {
 public:
  void SetInfo(IPersonalInformationTab& tab, OtherInformationCell& owner);
  void SetSelected(bool selected, bool fire);
  void TriggerClicked();

 protected:
  void Build() override;

 private:
  void OnTabClicked();
  void UpdateSelectedState();

  kit::Tappable* mTabBtn = nullptr;
  Node* mSelected = nullptr;
  bool selected = false;
  IPersonalInformationTab* tabInfo = nullptr;
  OtherInformationCell* otherInformationCell = nullptr;
};

/// The statistics of the profile page: a tab bar over the module list of the selected tab.
class OtherInformationCell : public Node {
 public:
  explicit OtherInformationCell(Vec2 size) : mSize(size) {}

  void OnTabBtnClicked(OtherInformationTabBtn& button, IPersonalInformationTab& tab);
  /// Null when there is none and `create` is false.
  OtherInformationTabScroll* GetTabScroll(int index, bool create);

 protected:
  void Build() override;
  void Start() override { InitTabs(); }

 private:
  void InitTabs();
  void RefreshTabInfo(IPersonalInformationTab& tab);

  Vec2 mSize;
  Node *mTabsCon = nullptr, *mModulesCon = nullptr;
  int curSelectedIndex = 0;
  std::vector<OtherInformationTabBtn*> tabBtns;
  std::vector<OtherInformationTabScroll*> tabScrolls;
};

/// Where the statistics' views come from.
namespace ModulePath {
/// Empty for a kind or key without one.
std::string_view GetModulePath(PersonalInformationTabModule kind);
std::string_view GetModuleCellPath(PersonalInformationTabModuleCell key);
std::string_view GetModuleCellIconPath(PersonalInformationTabModuleCell key);
/// Returns a view to the pool of its address; false for none, or once the game is quitting.
bool RecycleObject(std::string_view address, Node* view);
}  // namespace ModulePath
