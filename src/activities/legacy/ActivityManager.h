#pragma once

#include <memory>

#include "core/Singleton.h"
#include "platform/OrderedMap.h"

class ActivityCoinBank;
class ActivityLuckyLetter;

/// The kinds of the older activities, which keep their own schedules from remote values.
enum class ActivityType { Luckyturntable = 0, LuckyLetter = 1, CoinBank = 2 };

/// An older activity. It tells its listeners when the local date moves on.
class ActivityBase : public Owner {
 public:
  virtual ~ActivityBase() = default;
  /// Once, after the manager made it.
  virtual void Start() {}
  /// Raised at every change of the local date.
  Signal<> ChangeDay;
  void TryInvokeChangeDay() { ChangeDay(); }
};

/// Holds the two older activities, the lucky letter and the coin bank, and passes the change of day on to them. The
/// home page, the level screens and the shop reach them through it.
class ActivityManager : public Singleton<ActivityManager> {
 public:
  /// Once at start-up, after the bag and the play record, ahead of the activity scheduler.
  void Init();
  void Start();
  void OnChangeDay();
  void ActiveActivity(ActivityType) {}
  bool TryPopActivityUI(ActivityType) { return false; }

  /// Null before Init.
  ActivityCoinBank* CoinBank() const;
  ActivityLuckyLetter* LuckyLetter() const;
  /// Null for a kind that is not there.
  ActivityBase* GetActivity(ActivityType type) const;

 private:
  void Add(ActivityType type, std::unique_ptr<ActivityBase> activity);

  OrderedMap<ActivityType, std::unique_ptr<ActivityBase>> mActivityDatas;
};
