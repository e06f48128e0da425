#pragma once

#include <map>
#include <memory>
#include <string>

#include "save/ADataPersistance.h"

/// A feature that an entry leads to, with the state that its red dots follow: whether it is new to the player, and
/// whether its entry waits for a tap. Its module document is the subclass's.
class AFeatureBase : public ADataPersistance, public Owner {
 public:
  static constexpr std::string_view firstAddKey = "first_add";
  static constexpr std::string_view needClickKey = "need_click";

  explicit AFeatureBase(std::string moduleKey) : ADataPersistance(std::move(moduleKey)) {}
  virtual ~AFeatureBase() = default;

  virtual bool IsFirstAdd() const { return GetData<bool>(firstAddKey, true); }
  virtual void SetFirstAdd(bool firstAdd) { SaveData(firstAddKey, firstAdd); }
  virtual bool IsNeedClick() const { return GetData<bool>(needClickKey, false); }
  virtual void SetNeedClick(bool clicked) { SaveData(needClickKey, clicked); }
  /// Every feature answers these three itself.
  virtual bool IsOpen() const = 0;
  virtual bool IsShow() const = 0;
  virtual void OnEnterError() = 0;
};

/// Where a feature without a schedule has its entry and its panel. No feature asks yet.
class IFuncViewManager {
 public:
  virtual ~IFuncViewManager() = default;
  virtual std::string GetEnterUrlByFuncType(int funcType) = 0;
  virtual int GetPanelLayerByFuncType(int funcType) = 0;
  virtual std::string GetPanelNameByFuncType(int funcType) = 0;
};

/// The default, which knows none: each of its operations throws.
class FuncViewManager : public IFuncViewManager {
 public:
  std::string GetEnterUrlByFuncType(int funcType) override;
  int GetPanelLayerByFuncType(int funcType) override;
  std::string GetPanelNameByFuncType(int funcType) override;
};

/// The kinds of feature without a schedule; each feature adds its own kind to the namespace `FuncType` in a header
/// of its folder.

/// A feature without a schedule, kept by FuncManager.
class AFuncBase : public AFeatureBase {
 public:
  using AFeatureBase::AFeatureBase;

  virtual int GetFuncType() const = 0;
  /// Once, right after registration.
  virtual void OnRegistSuccess() {}

  void Init(IFuncViewManager& viewManager) { viewManager_ = &viewManager; }
  IFuncViewManager* ViewManager() const { return viewManager_; }

 private:
  IFuncViewManager* viewManager_ = nullptr;
};

/// The features without a schedule, by FuncType. Started right after the activity scheduler.
class FuncManager : public Singleton<FuncManager> {
 public:
  void Init();

  AFuncBase* GetFuncManagerByType(int funcType) const;
  template <class T>
  T* GetFuncManagerByType(int funcType) const {
    return dynamic_cast<T*>(GetFuncManagerByType(funcType));
  }

  /// Throws for a second feature of one type.
  void RegistFuncManager(std::unique_ptr<AFuncBase> manager, IFuncViewManager* viewManager = nullptr);

 private:
  FuncViewManager viewManager_;
  std::map<int, std::unique_ptr<AFuncBase>> funcManagers_;
};
