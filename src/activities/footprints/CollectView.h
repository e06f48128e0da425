#pragma once

#include "ui/lists/TableView.h"
#include "ui/panel/UIPanel.h"

class CollectViewPostCard;
struct DataLevelgroup;

/// One row of the collection: one or two finished level groups.
struct CollectCellLevelGroupData : ITableViewCellData {
  struct Card {
    const DataLevelgroup* group = nullptr;
    /// When it was finished, in Unix seconds.
    int timestamp = 0;
  };

  std::vector<Card> cards;
};

/// The finished level groups in rows of two, oldest first. The table starts at the newest.
class CollectViewDataSource : public TableViewDataSource {
 public:
  void InitChapterList();

  int NumberOfCells() override { return static_cast<int>(cellDataList_.size()); }
  Vec2 SizeForCell(int cellIndex) override;
  std::string IdentifierForCellAtIndex(int) override { return "CollectItem2"; }
  std::string PrefabForIdentifier(const std::string& identifier) override;
  const CollectCellLevelGroupData* DataForCellAtIndex(int cellIndex) override { return &cellDataList_.at(cellIndex); }
  TableViewStart InitShowCellInfo() override;

 private:
  std::vector<CollectCellLevelGroupData> cellDataList_;
};

/// The postcards of the places finished so far, opened from a level. A tap shows one large.
class CollectView : public UIPanel {
 public:
  void ShowPostCard(const CollectCellLevelGroupData::Card& card);
  /// The large card stands over the album, its veil over the rows.
  bool IsPostCardOver() const;

  bool IsBaseUI() const override { return true; }
  /// Puts the large card away, or else goes back to the level.
  void OnInvokeNativeBackTrigger() override;

 private:
  void Build() override;
  void OnOpen(const PanelData& data) override;
  void AdjustSafeArea() override;
  void DoHideTween(PanelTween) override { PlayViewAnimatorHide(); }
  Seconds ViewShowAnimDelayTime() const override { return 0.2s; }
  Seconds ViewHideAnimDelayTime() const override { return 0.2s; }
  void ExitCollectView();

  CollectViewDataSource dataSource_;
  Node* content_ = nullptr;
  TableView* tableView_ = nullptr;
  CollectViewPostCard* postCard_ = nullptr;
};
