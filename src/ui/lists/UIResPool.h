#pragma once

#include "core/Prelude.h"
#include "engine/scene/Node.h"

/// Marks a copy of a `UIResPool`. It shows exactly while it is in use.
class UIRes : public Component {
 public:
  bool IsInUse() const { return inUse_; }
  void SetInUse(bool inUse);

 private:
  bool inUse_ = false;
};

/// Hidden copies of one view under a parent, growing by one whenever all are in use.
class UIResPool {
 public:
  /// Builds one copy under the parent; null when it cannot.
  using Maker = std::function<Node*(Node& parent)>;

  UIResPool(Node& parent, Maker make, int count);

  /// A free copy, now shown and in use; null when none can be made.
  Node* GetRes();
  UIRes* GetUIRes();
  /// Hides a copy and puts it back under the parent. Any other node is left alone.
  void ReleaseRes(Node& copy);
  /// Destroys every copy.
  void ReleasePool();
  /// The count that it was made with.
  int GetResNum() const { return num_; }

 private:
  UIRes* MakeCopy();

  Weak<Node> parent_;
  Maker make_;
  std::vector<Weak<UIRes>> copies_;
  int num_;
};
