/*
 * Feeds a recycling list from a data source and adds start positioning, page snapping and scroll
 * signals. Setting a source just raises a flag; `Update` then loads the rows, places the start
 * cell and signals that the table is ready. Distances along the axis are the shared currency:
 * `GetScrollDisForCell` turns an index into one, and starting, scrolling and snapping all go
 * through it. A drag records its beginning, which its end compares with to choose the page.
 */
#include "ui/lists/TableView.h"

#include "engine/Engine.h"
#include "resources/WzResTool.h"

namespace {

/// A drag turns the page when it is faster than this, in units a second, or longer than this share of the view.
constexpr float kFlickSpeed = 700, kTurnShare = 0.25f;
constexpr Seconds kFlickSnapTime = 0.2s, kSnapTime = 0.1s;
constexpr float kStill = 1e-3f;

}  // namespace

TableViewCell* TableViewDataSource::CellForIndex(int cellIndex, Node& parent) {
  return WzResTool::InstantiateSync<TableViewCell>(PrefabForIdentifier(IdentifierForCellAtIndex(cellIndex)), parent);
}

// A new source leaves the old rows standing until `Update` reloads, while null clears them at
// once.
void TableView::SetDataSource(OwnerRef owner, ITableViewDataSource* source) {
  sourceOwner_ = std::move(owner);
  source_ = source;
  needReload_ = source != nullptr;
  if (!source) Clear();
}

// Hands the base list callbacks rather than cells, so the source is asked again whenever a row is
// made or shown. The rows must be set before the start cell is placed, as its distance is computed
// from them.
void TableView::ReloadData() {
  if (!Source()) return;
  const auto length = [this](int index) {
    const Vec2 size = source_->SizeForCell(index);
    return IsVertical() ? size.y : size.x;
  };
  const auto show = [this](int index, Node& cell) {
    // The cast holds because the rows are made by `CellForIndex`, which returns this type.
    static_cast<TableViewCell&>(cell).OnCellShow(index, source_->DataForCellAtIndex(index));
  };
  SetRows({.count = source_->NumberOfCells(),
           .length = length,
           .create = [this](int index, Node& parent) { return source_->CellForIndex(index, parent); },
           .show = show,
           .kind = [this](int index) { return source_->IdentifierForCellAtIndex(index); },
           .spacing = options_.spacing,
           .head = options_.headSpace,
           .tail = options_.spacing + options_.headSpace + options_.tailSpace,
           .extraStart = options_.extraStartDistance,
           .extraEnd = options_.extraEndDistance});
  // With no cells yet the flag stays up, so `Update` asks the source again in the next frame.
  needReload_ = IsEmpty();
  ReinitTableCells();
}

void TableView::ReinitTableCells() {
  if (!Source() || IsEmpty()) return;
  const TableViewStart start = source_->InitShowCellInfo();
  // Moves before the refresh, so that the rows are refreshed for the start position. With
  // positioning off, the present distance is kept.
  if (IsEnableInitPositioning) SetScrollDistance(GetScrollDisForCell(start.cellIndex, start.ignoreSize) + start.offset);
  RefreshRows();
  OnTableViewInited();
}

TableViewCell* TableView::GetTableViewVisibleCell(int cellIndex) const {
  return static_cast<TableViewCell*>(VisibleRow(cellIndex));
}

// An index out of range is clamped to the first or last cell. With rows ending at 300 and 620,
// index 1 gives 620, or 300 with `ignoreSize`; a page view 400 long takes 40 off either.
float TableView::GetScrollDisForCell(int cellIndex, bool ignoreSize) const {
  if (IsEmpty()) return 0;
  const int index = std::clamp(cellIndex, 0, RowCount() - 1);
  // Measured from the end of the row before, so it includes the gap between them.
  const float cellDis = RowEnd(index) - (index == 0 ? RowStart(0) : RowEnd(index - 1));
  return RowEnd(index) + (options_.pageView ? (cellDis - ViewLength()) / 2 : 0) - (ignoreSize ? cellDis : 0);
}

// Capped at the last cell's own distance, or at 0 when the table is empty.
void TableView::SetScrollDistance(float distance) {
  SetDistance(std::min(distance, GetScrollDisForCell(RowCount() - 1, true)));
}

void TableView::ScrollToCell(int cellIndex, float offset, bool ignoreCellDis, Seconds animTime, Easing ease,
                             Action scrollEndDelegate) {
  ScrollTo(GetScrollDisForCell(cellIndex, ignoreCellDis) + offset, animTime, std::move(scrollEndDelegate),
           std::move(ease));
}

int TableView::GetCurShowPageIndex() const {
  const auto indices = VisibleIndices();
  const auto offCentre = [this](int index) {
    // The distance that would centre the cell, against the present one: a cell from 400 to 800 in
    // a view of 400 is centred at 400.
    return std::abs((RowStart(index) + RowEnd(index) - ViewLength()) / 2 - Distance());
  };
  return indices.empty() ? 0 : std::ranges::min(indices, {}, offCentre);
}

void TableView::Update() {
  if (needReload_) ReloadData();
  RecyclingList::Update();
}

void TableView::LateUpdate() {
  if (!Source()) return;
  PlaceRows();
  // The exchange stores the new distance as it compares, so a table at rest tells its cells
  // nothing.
  if (!options_.notifyScrollEvent || std::exchange(notifiedDistance_, Distance()) == Distance()) return;
  for (const int index : VisibleIndices()) {
    if (TableViewCell* cell = GetTableViewVisibleCell(index)) {
      const Vec2 away = cell->WorldRect().Center() - WorldRect().Center();
      cell->OnCellMove(IsVertical() ? away.y : away.x);
    }
  }
}

void TableView::OnDisable() {
  if (ClearOnDisable) Clear();
}

// The start is recorded before the base list handles the event, so `moved` covers the whole drag.
bool TableView::OnBeginDrag(const PointerEvent& event) {
  beginScrollTime_ = Time::Now();
  beginScrollDistance_ = Distance();
  beginIndex_ = GetCurShowPageIndex();
  return RecyclingList::OnBeginDrag(event);
}

void TableView::OnEndDrag(const PointerEvent& event) {
  // The base list finishes the drag first, so that the snap starts after its handling of the
  // release.
  RecyclingList::OnEndDrag(event);
  const float moved = Distance() - beginScrollDistance_;
  if (options_.pageView && !IsEmpty()) SnapToPage(moved);
  using enum TableViewDragDirection;
  EndDragHandle(std::abs(moved) < kStill ? None : moved > 0 ? TowardsTail : TowardsHead);
}

void TableView::SnapToPage(float moved) {
  const auto elapsed = static_cast<float>(Time::Now() - beginScrollTime_);
  const bool flicked = elapsed > 0 && std::abs(moved) / elapsed > kFlickSpeed;
  int page = GetCurShowPageIndex();
  // Steps on when the middle cell is still the one the drag began with; a drag that already
  // brought another there does not skip a further page. In a view of 400, a slow drag of 120
  // passes the threshold of 100 and turns. A step past either end is clamped by
  // `GetScrollDisForCell`.
  if (page == beginIndex_ && (flicked || std::abs(moved) > kTurnShare * ViewLength())) page += moved > 0 ? 1 : -1;
  ScrollToCell(page, 0, true, flicked ? kFlickSnapTime : kSnapTime, Ease::OutQuad,
               [this] { PageViewScrollFinishedHandle(); });
}
