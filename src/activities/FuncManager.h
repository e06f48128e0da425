#pragma once

#include <map>
#include <memory>

#include "core/Prelude.h"
#include "save/ADataPersistance.h"

/// The kinds of feature that run without a schedule.
enum class FuncType { TYPE_BUTTERFLY = 1001 };

/// A feature that can be switched on or off.
class AFeatureBase {
 public:
  virtual ~AFeatureBase() = default;
  virtual bool IsOpen() const { return true; }
};

/// A feature without a schedule, with a module document of its own. Registered once, at start-up.
class AFuncBase : public AFeatureBase, public ADataPersistance, public Owner {
 public:
  using ADataPersistance::ADataPersistance;

  virtual FuncType GetFuncType() const = 0;
  /// Runs once it is registered: the place to load and to listen.
  virtual void OnRegistSuccess() {}
};

/// The registry of the features without a schedule. Callers find one by its type and skip their step for it when it
/// is absent.
class FuncManager : public Singleton<FuncManager> {
 public:
  /// Makes and registers every such feature. Once, at start-up.
  void Init();
  void RegistFuncManager(std::unique_ptr<AFuncBase> feature);

  template <class T>
  T* GetFuncManagerByType(FuncType type) const {
    const auto found = features_.find(type);
    return found == features_.end() ? nullptr : dynamic_cast<T*>(found->second.get());
  }

 private:
  std::map<FuncType, std::unique_ptr<AFuncBase>> features_;
};
