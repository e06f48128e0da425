/*
 * Reuses nodes through two weak lists: idle ones, taken newest first and destroyed oldest first,
 * and made ones, counted against the capacity.
 */
#include "engine/scene/NodePool.h"

#include "engine/scene/Templates.h"

namespace engine {
namespace {

void ForgetDestroyed(std::vector<Weak<Node>>& nodes) { std::erase(nodes, Weak<Node>()); }

}  // namespace

Node* NodePool::Spawn() {
  ForgetDestroyed(idle_);
  if (!idle_.empty()) {
    Node* instance = idle_.back().Get();
    idle_.pop_back();
    return instance;
  }
  Node* instance = Templates::Instantiate(address_, *this, /*active=*/false);
  if (!instance) return nullptr;
  ForgetDestroyed(made_);
  made_.emplace_back(instance);
  return &instance->SetScale(1);
}

void NodePool::Unspawn(Node& instance) {
  // Listed twice, one node would be handed out by two spawns.
  if (std::ranges::count(idle_, Weak(&instance)) > 0) return;
  instance.SetActive(false).SetParent(*this).SetScale(1).SetPosition({});
  idle_.emplace_back(&instance);
  // With capacity 2, a third idle entry gives 3 - 2 = 1; zero or less destroys nothing.
  DestroyIdle(static_cast<int>(idle_.size()) - capacity_);
}

void NodePool::ReleaseAllUnused() { DestroyIdle(static_cast<int>(idle_.size())); }

void NodePool::Release() {
  ForgetDestroyed(made_);
  // Nodes in use count too: 5 alive with capacity 3 asks for 2, taken from idle ones only.
  DestroyIdle(static_cast<int>(made_.size()) - capacity_);
}

void NodePool::DestroyIdle(int count) {
  for (; count > 0 && !idle_.empty(); --count) {
    const Weak<Node> oldest = idle_.front();
    idle_.erase(idle_.begin());
    if (oldest) oldest->Destroy();
  }
}

}  // namespace engine
