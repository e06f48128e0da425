#pragma once

#include <typeinfo>

#include "core/Prelude.h"
#include "engine/scene/Node.h"

namespace Word {

/// Pools of the views that screens show by the dozen. A pool of a view class is found by that class; with `T = Node` it
/// is found by its template's address. A standing pool is declared by the owner of its views, beside their template,
/// and exists from the start as soon as that template is registered.
///
///     auto* cell = Word::ObjectPool::Get<UILetterGridNormal>();
///     cell->SetParent(grid).SetActive(true);
///     ...
///     Word::ObjectPool::Set(cell);
class ObjectPool {
 public:
  /// Declares a standing pool, at static initialisation:
  ///
  ///     static const bool kPooled = Word::ObjectPool::Standing<UILetterGridNormal>(kAddress, 32);
  template <class T = Node>
  static bool Standing(std::string_view address, int capacity) {
    return DeclareStanding(typeid(T), address, capacity);
  }

  /// A capacity below 1 means 16. A second pool for the same key is a logged error.
  template <class T = Node>
  static void CreatePool(std::string_view address, int capacity = 0) {
    Create(typeid(T), address, capacity);
  }
  template <class T = Node>
  static bool HasPool(std::string_view address = {}) {
    return Has(typeid(T), address);
  }

  /// An inactive view, in whatever state its last user left it; null when there is no pool or no template.
  template <class T = Node>
  static T* Get(std::string_view address = {}) {
    const auto isWanted = [](Node& node) { return node.Get<T>() != nullptr; };
    Node* node = Spawn(typeid(T), address, isWanted);
    return node ? node->Get<T>() : nullptr;
  }
  /// Hides a view and takes it back; null is ignored.
  template <class T>
  static void Set(T* view, std::string_view address = {}) {
    if (view) UnSpawn(NodeOf(*view), typeid(T), address);
  }

  /// Destroys the idle views beyond the pool's capacity.
  template <class T = Node>
  static void ReleasePool(std::string_view address = {}) {
    Release(typeid(T), address, /*allUnused=*/false);
  }
  /// Destroys all idle views of the pool.
  template <class T = Node>
  static void ReleaseUnused(std::string_view address = {}) {
    Release(typeid(T), address, /*allUnused=*/true);
  }
  static void ReleaseAllPool();
  static void RemoveAllUnUseItem();

 private:
  static Node& NodeOf(Node& node) { return node; }
  static Node& NodeOf(Component& component) { return component.GetNode(); }
  static bool DeclareStanding(const std::type_info& type, std::string_view address, int capacity);
  static void Create(const std::type_info& type, std::string_view address, int capacity);
  static bool Has(const std::type_info& type, std::string_view address);
  static Node* Spawn(const std::type_info& type, std::string_view address, bool (*isWanted)(Node&));
  static void UnSpawn(Node& node, const std::type_info& type, std::string_view address);
  static void Release(const std::type_info& type, std::string_view address, bool allUnused);
};

}  // namespace Word
