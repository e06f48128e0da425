#pragma once

#include "core/Logging.h"
#include "core/TypeName.h"
#include "engine/scene/Scene.h"

/// Base of a component, or with `Base = Node` a node, that the scene holds one of. The first to wake is the instance
/// for as long as it lives. A class that overrides `Awake` calls this one first.
template <class T, class Base = Component>
class ComponentSingleton : public Base {
 public:
  /// Null while none has woken.
  static T* Instance() { return instance_.Get(); }

 protected:
  void Awake() override {
    Base::Awake();
    if (!instance_) instance_ = static_cast<T*>(this);
  }

 private:
  static inline Weak<T> instance_;
};

/// Base of a component that needs the frame's callbacks but belongs to no screen. It is looked for in the scene when
/// first asked for, and gets a node of its own when it is not there. Main thread only.
template <class T>
class MonoSingleton : public Component {
 public:
  static T& Instance() {
    static Weak<T> instance;
    if (!instance) instance = &FindOrCreate();
    return *instance;
  }

 private:
  static T& FindOrCreate() {
    const std::string name = TypeName(typeid(T));
    const std::vector<T*> found = Scene::Root().GetInChildren<T>();
    if (found.size() > 1) Logging::Warn("more than one typeof {}", name);
    if (!found.empty()) return *found.front();
    Node& holder = Scene::Root().Add(name.substr(name.rfind(':') + 1));
    return holder.AddComponent<T>();
  }
};
