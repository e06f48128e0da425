#pragma once

#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "home/pager/AHomePage.h"
#include "ui/notice/DFuncOpen.h"

class RedNotice;

enum class CollectionType { FOOTPRINT = 1 };

/// One card of the collection page.
struct CollectionCellData {
  CollectionType Type = CollectionType::FOOTPRINT;
  std::string BgPath, IconPath, Title, Desc, ButtonPath, TitleColor, TitleShadowColor, DesColor;
  int CellIndex = 0;
};

/// A large card that opens one collection feature, locked until the feature unlocks.
class CollectionCell : public Node {
 public:
  static constexpr float CellHeight = 265;

  void SetData(const CollectionCellData& data);
  void RefreshLock();
  void OnGoBtnClicked();

 protected:
  void Build() override;
  void OnEnable() override;

 private:
  Image *mBg = nullptr, *mIcon = nullptr, *mGoBtn = nullptr;
  Label *mTitle = nullptr, *mDes = nullptr;
  Node *mLock = nullptr, *mOpen = nullptr;
  RedNotice* mRedNotice = nullptr;
  bool mIsLock = true;
  DFunc mFuncData;
  CollectionCellData mData;
};

/// The collection page of the home screen: a card for each collection, the footprint album alone so far. The home
/// builds it only when its page list holds it.
class HomePageCollection : public AHomePage {
 public:
  HomePageCollection() : AHomePage(HomePageType::Collection) {}

  static std::vector<CollectionCellData> CellDataList();
  void AdjustPage() override;

 protected:
  void Build() override;
  void OnPageWillShow() override;
  void OnPageDoShowTween(bool left2Right, bool withoutTween) override;
  void OnPageDoHideTween(bool left2Right, bool withoutTween) override;

 private:
  void InitData();
  void OnTableViewInited();

  Node* mTableView = nullptr;
  bool mInitTableView = false, mInitTweenFinished = false;
};
