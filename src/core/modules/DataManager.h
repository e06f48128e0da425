#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/Singleton.h"

/// An object whose life-cycle steps the DataManager runs.
class GFData {
 public:
  virtual ~GFData() = default;

  /// The full name of the object's own type.
  std::string Name() const;

  virtual void Init() = 0;
  virtual void Preload() = 0;
  virtual void Load() = 0;
  virtual void Unload() = 0;
  virtual void Shutdown() = 0;
};

/// Holds one data object of each type and runs their steps together: highest priority first, then in the order added.
/// Misuse throws std::logic_error and changes nothing.
class DataManager : public Singleton<DataManager> {
 public:
  static constexpr int DefaultPriority = 0;

  int DataCount() const { return static_cast<int>(infos_.size()); }
  std::vector<GFData*> GetAllData() const;

  template <class T>
  bool HasData() const {
    return Find(typeid(T)) != nullptr;
  }
  bool HasData(const std::string& name) const { return !name.empty() && GetData(name); }
  template <class T>
  T& GetData() const {
    return static_cast<T&>(Get(typeid(T)));
  }
  /// Null when no object has that name.
  GFData* GetData(const std::string& name) const;

  template <class T>
  T& AddData(int priority = DefaultPriority) {
    return static_cast<T&>(AddData(std::make_unique<T>(), priority));
  }
  GFData& AddData(std::unique_ptr<GFData> data, int priority = DefaultPriority);

  /// Unloads the object, shuts it down and destroys it.
  template <class T>
  void RemoveData() {
    RemoveData(GetData<T>());
  }
  void RemoveData(GFData& data);

  void InitAllData() { ForAll(&GFData::Init); }
  void PreLoadAllData() { ForAll(&GFData::Preload); }
  void LoadAllData() { ForAll(&GFData::Load); }
  void UnLoadAllData() { ForAll(&GFData::Unload); }
  /// Shuts the objects down in reverse order and destroys them.
  void Shutdown();

 private:
  struct DataInfo {
    std::shared_ptr<GFData> data;
    int priority = DefaultPriority;
  };

  GFData* Find(const std::type_info& type) const;
  GFData& Get(const std::type_info& type) const;
  void ForAll(void (GFData::*step)());

  std::vector<DataInfo> infos_;
};

/// Fills the DataManager at boot from a list of type names.
class DataComponent {
 public:
  /// Lets Start create a T by this name.
  template <class T>
  void DeclareType(std::string name) {
    factories_[std::move(name)] = [] { return std::make_unique<T>(); };
  }

  /// Creates, adds and initialises the named types. An unknown name is logged, and then none is added.
  void Start(const std::vector<std::string>& dataTypeNames) const;

 private:
  std::map<std::string, std::function<std::unique_ptr<GFData>()>> factories_;
};
