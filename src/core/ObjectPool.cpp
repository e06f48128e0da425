/*
 * Keeps node pools under one scene component and finds them by a name made from the view's class
 * or, for plain nodes, from the template's address. Standing pools are only noted during static
 * initialisation; the component creates them when it wakes, which the first pool call brings about
 * if it is not in the scene yet. The templates of `ObjectPool` pass their type here as a
 * `type_info`, and every call looks its pool up afresh.
 */
#include "core/ObjectPool.h"

#include "core/SceneSingleton.h"
#include "engine/scene/NodePool.h"
#include "engine/scene/Templates.h"

namespace {

constexpr int kDefaultCapacity = 16;

struct StandingPool {
  const std::type_info* type;
  std::string address;
  int capacity;
};

/// In the order of their declarations.
std::vector<StandingPool>& StandingPools() {
  // A local static is built at the first call, so declarations in other source files may run in
  // any order during static initialisation.
  static std::vector<StandingPool> pools;
  return pools;
}

std::string ViewClass(const std::type_info& type) { return type == typeid(Node) ? "" : TypeName(type); }

// A view class is the whole key and its address plays no part, so a class has one pool at most.
// Without a class, address "Cell" gives "PureRes_Cell".
std::string PoolName(std::string_view viewClass, std::string_view address) {
  return viewClass.empty() ? fmt::format("PureRes_{}", address) : std::string(viewClass);
}

}  // namespace

/// Holds the pools as the children of its node.
class ObjectPoolComponet : public MonoSingleton<ObjectPoolComponet> {
 public:
  void CreatePool(std::string_view viewClass, std::string_view address, int capacity) {
    const std::string name = PoolName(viewClass, address);
    // The pool that exists stays as it is, with its own address and capacity.
    if (Named(name)) return Logging::Error("Pool {0} is exist !!!", viewClass.empty() ? address : viewClass);
    pools_.push_back(&GetNode().Add<NodePool>(name, std::string(address), capacity < 1 ? kDefaultCapacity : capacity));
  }

  /// A class without a pool of its own, such as the base of several views, is served by the pool of the address.
  NodePool* GetPool(std::string_view viewClass, std::string_view address) const {
    if (NodePool* pool = Named(PoolName(viewClass, address))) return pool;
    // Several pools may share an address; the one created first serves.
    const auto found = std::ranges::find(pools_, address, &NodePool::Address);
    if (found != pools_.end()) return *found;
    // A lookup by address alone fails silently and leaves the null to the caller.
    if (!viewClass.empty()) Logging::Error("ObjectPool {0} not exist !!!", viewClass);
    return nullptr;
  }

  const std::vector<NodePool*>& Pools() const { return pools_; }

 private:
  void Awake() override {
    for (const auto& [type, address, capacity] : StandingPools()) {
      // An address whose template is not registered at this moment gets no pool here.
      if (Templates::Has(address)) CreatePool(ViewClass(*type), address, capacity);
    }
  }

  NodePool* Named(std::string_view name) const {
    const auto found = std::ranges::find(pools_, name, &Node::Name);
    return found == pools_.end() ? nullptr : *found;
  }

  // In order of creation. Nothing is taken out again, so the pool nodes must stay as long as this
  // component does.
  std::vector<NodePool*> pools_;
};

namespace Word {
namespace {

NodePool* PoolOf(const std::type_info& type, std::string_view address) {
  return ObjectPoolComponet::Instance().GetPool(ViewClass(type), address);
}

// `isWanted` checks that the node carries the requested component. A node without it is destroyed
// instead of going back to the pool, where it would be handed out again.
Node* SpawnFrom(NodePool& pool, bool (*isWanted)(Node&)) {
  Node* node = pool.Spawn();
  if (node && isWanted(*node)) return node;
  Logging::Error(node ? "Item component is null !!!" : "TemplateObject is null !!!");
  if (node) node->Destroy();
  return nullptr;
}

}  // namespace

bool ObjectPool::DeclareStanding(const std::type_info& type, std::string_view address, int capacity) {
  // A `type_info` lives until the program ends, so its pointer can be kept; the address is copied.
  StandingPools().push_back({&type, std::string(address), capacity});
  return true;
}

void ObjectPool::Create(const std::type_info& type, std::string_view address, int capacity) {
  ObjectPoolComponet::Instance().CreatePool(ViewClass(type), address, capacity);
}

bool ObjectPool::Has(const std::type_info& type, std::string_view address) { return PoolOf(type, address); }

Node* ObjectPool::Spawn(const std::type_info& type, std::string_view address, bool (*isWanted)(Node&)) {
  NodePool* pool = PoolOf(type, address);
  Node* node = pool ? SpawnFrom(*pool, isWanted) : nullptr;
  if (!node && type != typeid(Node)) Logging::Error("Object {0} is null !!!", TypeName(type));
  return node;
}

void ObjectPool::UnSpawn(Node& node, const std::type_info& type, std::string_view address) {
  // The type and address must be those given to `Get`, or the node goes to another pool. With no
  // pool found, the node is left untouched.
  if (NodePool* pool = PoolOf(type, address)) pool->Unspawn(node);
}

void ObjectPool::Release(const std::type_info& type, std::string_view address, bool allUnused) {
  if (NodePool* pool = PoolOf(type, address)) allUnused ? pool->ReleaseAllUnused() : pool->Release();
}

void ObjectPool::ReleaseAllPool() {
  for (NodePool* pool : ObjectPoolComponet::Instance().Pools()) pool->Release();
}

void ObjectPool::RemoveAllUnUseItem() {
  for (NodePool* pool : ObjectPoolComponet::Instance().Pools()) pool->ReleaseAllUnused();
}

}  // namespace Word
