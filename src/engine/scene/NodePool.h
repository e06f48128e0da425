#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// Keeps instances of one template, hidden, so that they can be used again instead of being built anew.
class NodePool : public Node {
 public:
  /// It keeps at most `capacity` idle instances.
  NodePool(std::string address, int capacity) : address_(std::move(address)), capacity_(capacity) {}

  const std::string& Address() const { return address_; }

  /// An inactive instance, idle or new, for the caller to re-parent and activate. Null when there is no such template.
  Node* Spawn();
  /// Takes an instance back. Doing so twice does no harm.
  void Unspawn(Node& instance);
  /// Destroys the idle instances.
  void ReleaseAllUnused();
  /// Destroys as many idle instances as the pool has made beyond its capacity.
  void Release();

 private:
  void DestroyIdle(int count);

  std::string address_;
  int capacity_;
  std::vector<Weak<Node>> made_, idle_;
};

}  // namespace engine
