#pragma once

#include "core/Prelude.h"
#include "engine/widgets/RecyclingList.h"

/// What a cell is given to show; lists derive their own from it.
struct ITableViewCellData {
  virtual ~ITableViewCellData() = default;

  int CellIndex = 0;
};

/// Base of a table's cells. The table gives one its size after `Build`, so anchor its children.
class TableViewCell : public Node {
 public:
  /// Each time it is placed for an index.
  virtual void OnCellShow(int cellIndex, const ITableViewCellData* cellData) = 0;
  /// While scrolling, if the table is set to tell: how far it is from the middle of the view along the axis.
  virtual void OnCellMove(float disToCenter) {}
};

/// Where a table starts; see `TableView::GetScrollDisForCell`.
struct TableViewStart {
  int cellIndex = 0;
  float offset = 0;
  bool ignoreSize = true;
};

/// What a screen tells its table.
class ITableViewDataSource {
 public:
  virtual ~ITableViewDataSource() = default;

  virtual int NumberOfCells() = 0;
  /// Only the side along the table's axis counts.
  virtual Vec2 SizeForCell(int cellIndex) = 0;
  /// Cells of one identifier stand in for each other. Those of the empty one are not reused.
  virtual std::string IdentifierForCellAtIndex(int cellIndex) = 0;
  /// Makes a cell; asked only when none of its identifier is free.
  virtual TableViewCell* CellForIndex(int cellIndex, Node& parent) = 0;
  virtual const ITableViewCellData* DataForCellAtIndex(int cellIndex) = 0;
  virtual TableViewStart InitShowCellInfo() { return {}; }
};

/// A source whose cells are templates.
class TableViewDataSource : public ITableViewDataSource {
 public:
  TableViewCell* CellForIndex(int cellIndex, Node& parent) override;
  /// The address of the template.
  virtual std::string PrefabForIdentifier(const std::string& identifier) = 0;
};

enum class TableViewDragDirection { None, TowardsHead, TowardsTail };

/// A recycling list that is fed by a data source, starts at a cell of its choice, and can snap from cell to cell.
class TableView : public RecyclingList {
 public:
  struct Options {
    Axis direction = Axis::Vertical;
    float spacing = 0, headSpace = 0, tailSpace = 0;
    /// How far beyond the view's two edges cells still exist.
    float extraStartDistance = 0, extraEndDistance = 0;
    /// Calls `OnCellMove`.
    bool notifyScrollEvent = false;
    /// After a drag, snaps a cell to the middle of the view.
    bool pageView = false;
  };

  explicit TableView(Options options) : RecyclingList(options.direction), options_(options) {}

  /// Loads in the next frame, or the first in which the source has cells. `owner` vouches for the source; null clears.
  void SetDataSource(OwnerRef owner, ITableViewDataSource* source);
  void ReloadData();
  /// Places the cells anew, from the source's start cell.
  void ReinitTableCells();
  /// Destroys every cell; nothing shows until the next load.
  void Clear() { ClearRows(); }
  bool IsEmpty() const { return RowCount() == 0; }
  TableViewCell* GetTableViewVisibleCell(int cellIndex) const;

  /// The distance that puts the cell's end at the view's start, or with `ignoreSize` the gap before it. For a page
  /// view, the latter centres the cell.
  float GetScrollDisForCell(int cellIndex, bool ignoreSize) const;
  void SetScrollDistance(float distance);
  void ScrollToCell(int cellIndex, float offset, bool ignoreCellDis, Seconds animTime, Easing ease = Ease::OutQuad,
                    Action scrollEndDelegate = {});
  /// The cell nearest to the middle of the view.
  int GetCurShowPageIndex() const;

  bool IsEnableInitPositioning = true;
  /// A table that was cleared by hiding it needs its source set again.
  bool ClearOnDisable = true;
  Signal<> OnTableViewInited, PageViewScrollFinishedHandle;
  Signal<TableViewDragDirection> EndDragHandle;

 protected:
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;
  bool OnBeginDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  bool OnScroll(float notches) override { return !options_.pageView && RecyclingList::OnScroll(notches); }

 private:
  ITableViewDataSource* Source() const { return sourceOwner_.IsAlive() ? source_ : nullptr; }
  void SnapToPage(float moved);

  Options options_;
  OwnerRef sourceOwner_;
  ITableViewDataSource* source_ = nullptr;
  bool needReload_ = false;
  float notifiedDistance_ = 0, beginScrollDistance_ = 0;
  double beginScrollTime_ = 0;
  int beginIndex_ = 0;
};
