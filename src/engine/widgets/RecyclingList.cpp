/*
 * Turns row lengths into cumulative end distances and keeps nodes only for rows near the view.
 * SetRows computes the distances and takes every shown row down; PlaceRows, run from LateUpdate,
 * then recycles rows that left the range and has ShowRow fill the gaps from parked nodes or new
 * ones. Indices in shown_ refer to the current rows_, so both change together.
 */
#include "engine/widgets/RecyclingList.h"

namespace engine {

RecyclingList::RecyclingList(Axis axis) : ScrollView(axis), parking_(&Add("ReuseCellContainer").SetActive(false)) {}

void RecyclingList::SetRows(Rows rows) {
  RecycleAll();
  rows_ = std::move(rows);
  ends_.clear();
  // RowStart reads the end of the row before, so ends must be appended in order. Head 10, spacing
  // 5 and lengths of 100 give 110 and 215.
  for (int i = 0; i < rows_.count; ++i) ends_.push_back(RowStart(i) + rows_.length(i));
  const float length = ends_.empty() ? 0 : ends_.back() + rows_.tail;
  Content().SetSizeDelta(IsVertical() ? Vec2{0, length} : Vec2{length, 0});
  if (Distance() > MaxDistance()) SetDistance(MaxDistance());
}

void RecyclingList::RefreshRows() {
  RecycleAll();
  PlaceRows();
}

void RecyclingList::ClearRows() {
  SetRows({});
  parking_->DestroyChildren();
  parked_.clear();
}

int RecyclingList::RowAt(float distance) const {
  // Gives -1 when there are no rows.
  return std::min(static_cast<int>(std::ranges::lower_bound(ends_, distance) - ends_.begin()), RowCount() - 1);
}

Node* RecyclingList::VisibleRow(int index) const {
  const auto found = shown_.find(index);
  return found == shown_.end() ? nullptr : found->second.node.Get();
}

std::vector<int> RecyclingList::VisibleIndices() const {
  std::vector<int> indices;
  for (const auto& [index, row] : shown_) indices.push_back(index);
  return indices;
}

void RecyclingList::ScrollToRow(int index, Seconds duration, float align, Action onEnd) {
  const bool exists = index >= 0 && index < RowCount();
  // A missing row keeps the current distance, so onEnd still runs. A row from 200 to 300 in a view
  // of 400, aligned at 0.5, gives 250 - 200 = 50.
  const float distance = exists ? Lerp(RowStart(index), RowEnd(index), align) - ViewLength() * align : Distance();
  ScrollTo(distance, duration, std::move(onEnd));
}

void RecyclingList::PlaceRows() {
  if (ends_.empty()) return;
  const int first = RowAt(Distance() - rows_.extraStart), last = RowAt(Distance() + ViewLength() + rows_.extraEnd);
  // Loops over a copy, since extract changes the map. Leaving rows go first so that their nodes
  // can serve arriving ones.
  for (const int index : VisibleIndices()) {
    if (index >= first && index <= last) continue;
    if (const auto row = shown_.extract(index)) Recycle(row.mapped());
  }
  // Filling a row may replace the rows.
  for (int index = first; index <= last && index < RowCount(); ++index) {
    if (!shown_.contains(index)) ShowRow(index);
  }
}

void RecyclingList::ShowRow(int index) {
  const std::string kind = rows_.kind ? rows_.kind(index) : "row";
  Node* node = nullptr;
  // Waiting nodes that no longer exist read as null and are dropped.
  for (auto& waiting = parked_[kind]; !node && !waiting.empty(); waiting.pop_front()) node = waiting.front().Get();
  if (!node) node = rows_.create(index, Content());
  // Entered even when create gave null, so the row is not requested again every frame.
  const auto entry = shown_.insert_or_assign(index, Shown{node, kind}).first;
  if (!node) return;

  const float length = RowEnd(index) - RowStart(index), middle = RowStart(index) + length / 2;
  node->SetParent(Content()).SetSiblingIndex(static_cast<int>(std::distance(shown_.begin(), entry)));
  node->SetPivot(Align::Center);
  if (IsVertical()) {
    node->SetAnchors(Align::TopLeft, Align::TopRight).SetSizeDelta({0, length}).At(0, -middle);
  } else {
    node->SetAnchors(Align::BottomLeft, Align::TopLeft).SetSizeDelta({length, 0}).At(middle, 0);
  }
  // Calls a copy, as show may replace rows_ while it runs.
  if (const auto show = rows_.show) show(index, *node);
}

void RecyclingList::Recycle(const Shown& row) {
  if (!row.node) return;
  if (row.kind.empty()) return row.node->Destroy();
  row.node->SetParent(*parking_);
  parked_[row.kind].push_back(row.node);
}

void RecyclingList::RecycleAll() {
  for (const auto& [index, row] : std::exchange(shown_, {})) Recycle(row);
}

}  // namespace engine
