#pragma once

#include "core/Prelude.h"
#include "engine/scene/Node.h"

/// The wheel or the grid, as the level's game view drives it.
class IUIContainer {
 public:
  virtual ~IUIContainer() = default;

  /// Builds it for the current level and calls back once it is ready.
  virtual void InitUI(OwnerRef owner, Action onComplete) = 0;
  virtual bool IsInitComplete() const = 0;
  /// Forgets that it was ready for the level before.
  virtual void ResetData() = 0;
  /// Fits it to the screen.
  virtual void AdjustUI() = 0;
  virtual bool HasMovingLetter() const { return false; }
  virtual void OnShuffle() {}
};

/// What the wheel and the grid share: reporting that they are ready.
class UIContainerBase : public Node, public IUIContainer {
 public:
  void InitUI(OwnerRef owner, Action onComplete) override {
    onInitComplete_.Add(std::move(owner), std::move(onComplete));
  }
  bool IsInitComplete() const final { return initComplete_; }
  void ResetData() override {
    onInitComplete_.Clear();
    initComplete_ = false;
  }

 protected:
  void ReportInitComplete() {
    initComplete_ = true;
    onInitComplete_.CallAndClear();
  }

 private:
  Signal<> onInitComplete_;
  bool initComplete_ = false;
};
