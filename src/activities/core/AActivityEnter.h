#pragma once

#include <string>

#include "ui/kit/Entry.h"

class AActivityBase;
class ActivityData;
class RedNotice;

/// The base of an activity's entry on the home page: bound to one activity, it shows the activity's red dot, opens
/// its main panel when tapped, and takes the activity out of its "new" and "tap me" states.
///
/// Whoever builds the entry calls Init once the activity is registered (in its Refresh or OnEnable); a tap on an entry
/// that never was is a logged error. A subclass names its activity.
class AActivityEnter : public kit::Entry {
 public:
  explicit AActivityEnter(std::string_view icon);

  virtual int GetActivityId() const = 0;
  /// Binds the activity, its red dot and the tap.
  virtual void Init();
  /// Opens the main panel; false when the type is closed or has none.
  virtual bool TryEnter();
  /// "Home.Events.Activity.TYPE.ID": the dots of the activity's tap and steps lie below it.
  std::string GetStepNotice() const;

  ActivityData* GetActivityData() const { return activityData_; }
  AActivityBase* GetActivityBase() const { return activityBase_; }
  RedNotice& GetRedNotice() const { return *redNotice_; }

 protected:
  void OnDisable() override;
  virtual void OnEnterError();
  virtual void OnEnterSuccess();

 private:
  void OnEnterBtnClick();

  ActivityData* activityData_ = nullptr;
  AActivityBase* activityBase_ = nullptr;
  RedNotice* redNotice_ = nullptr;
  bool initialised_ = false;
};
