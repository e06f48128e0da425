#pragma once

#include <deque>
#include <map>

#include "engine/widgets/ScrollView.h"

namespace engine {

/// A scroll view for any number of rows of any lengths, of which only those in view exist as nodes. A node that leaves
/// the view waits, hidden, for the next row of its kind.
///
///     list.SetRows({.count = 10000, .length = [](int) { return 96.0f; },
///                   .create = [](int, Node& parent) { return &parent.Add<RankRow>("row"); },
///                   .show = [this](int index, Node& row) { row.Get<RankRow>()->Set(ranks_[index]); }});
class RecyclingList : public ScrollView {
 public:
  struct Rows {
    int count = 0;
    /// Along the axis; asked once for each row. Across it, a row is as large as the view.
    std::function<float(int index)> length;
    /// Makes a node for a row, when none of its kind is waiting.
    std::function<Node*(int index, Node& parent)> create;
    /// Fills a node, new or used, each time it comes into view.
    std::function<void(int index, Node& row)> show;
    /// Without it all rows are of one kind. Nodes of the empty kind are destroyed instead of kept.
    std::function<std::string(int index)> kind;
    /// Room between the rows, before the first and after the last.
    float spacing = 0, head = 0, tail = 0;
    /// How far beyond the view's two edges rows still exist.
    float extraStart = 0, extraEnd = 0;
  };

  explicit RecyclingList(Axis axis = Axis::Vertical);

  /// Keeps the distance, as far as the new rows allow. They show by the end of the frame.
  void SetRows(Rows rows);
  /// Has the rows in view filled again.
  void RefreshRows();
  /// Forgets the rows and destroys all their nodes.
  void ClearRows();

  int RowCount() const { return static_cast<int>(ends_.size()); }
  /// Distances from the head of the content.
  float RowStart(int index) const { return index == 0 ? rows_.head : RowEnd(index - 1) + rows_.spacing; }
  float RowEnd(int index) const { return ends_.at(index); }
  /// The first row that ends at or after the distance, or else the last.
  int RowAt(float distance) const;
  /// Null while the row is out of view.
  Node* VisibleRow(int index) const;
  std::vector<int> VisibleIndices() const;
  /// Glides until the row stands at `align` of the view: 0 is its start, 0.5 its middle.
  void ScrollToRow(int index, Seconds duration, float align = 0.5f, Action onEnd = {});

 protected:
  void LateUpdate() override { PlaceRows(); }
  /// Brings the nodes in line with the distance now.
  void PlaceRows();
  float ViewLength() const { return IsVertical() ? Size().y : Size().x; }

 private:
  struct Shown {
    Weak<Node> node;
    std::string kind;
  };

  void ShowRow(int index);
  void Recycle(const Shown& row);
  void RecycleAll();

  Rows rows_;
  std::vector<float> ends_;
  std::map<int, Shown> shown_;
  Node* parking_;
  std::map<std::string, std::deque<Weak<Node>>> parked_;
};

}  // namespace engine
