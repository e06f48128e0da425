#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "platform/DateTime.h"

/// The frame-driven clock of the features: named countdowns, interval calls and listeners for midnight.
///
/// All kinds share one space of names. An operation lasts until it is removed or its owner is gone. Countdowns count
/// steps of about a second, not the clock, so they stand still in the background. Callbacks may add and remove
/// operations; that applies from the next round of calls.
class TimerManager : public Singleton<TimerManager> {
 public:
  using TextCallback = std::function<void(const std::string& remaining)>;
  using SecondsCallback = std::function<void(float secondsLeft)>;

  TimerManager();
  ~TimerManager();

  /// Notes today's date; run before the first Update.
  void Init();
  /// Run every frame with the game time that it took.
  void Update(Seconds delta);
  /// One step of every countdown; Update takes one about every second.
  void OnCountDown();

  /// Counts down to a Unix time, giving `onUpdateText` a text such as "2m 5s" at each step, and completes one step
  /// after "0s"; at once when the time has passed. A countdown of that name is restarted.
  void AddCoundDownListener(OwnerRef owner, const std::string& eventName, int64_t endTimestamp,
                            TextCallback onUpdateText, Action onComplete = {});
  void RemoveCountDownListener(const std::string& eventName) { Remove(eventName); }
  /// Logs an error and gives 0 when there is no such countdown.
  int64_t RemainingTime(const std::string& eventName) const;

  /// Counts down `leftTime` seconds of play. A game countdown of that name is restarted.
  void AddGameCountDownListener(OwnerRef owner, const std::string& eventName, float leftTime, SecondsCallback onUpdate,
                                Action onComplete = {});
  void RemoveGameCountDownListener(const std::string& eventName) { Remove(eventName); }

  /// Does nothing when the name is taken.
  void AddIntervalDetectorListener(OwnerRef owner, const std::string& eventName, Seconds interval, Action callback);
  void RemoveIntervalDetectorListener(const std::string& eventName) { Remove(eventName); }

  /// Calls back when the local date has moved on. Does nothing when the name is taken.
  void AddCrossNatureDayListener(OwnerRef owner, const std::string& eventName, Action callback);
  void RemoveCrossNatureDayListener(const std::string& eventName) { Remove(eventName); }

  /// Calls back once after the delay, if the node is still there and active then.
  template <class NodeType>
  void DelayCall(NodeType* node, Seconds delay, Action callback) {
    AddDelayedCall(node, delay, [node, callback = std::move(callback)] {
      if (node->IsActive()) callback();
    });
  }

 private:
  enum class Phase { Frame, Step, NewDay };
  struct Operation;
  struct TimeCountdown;
  struct GameTimeCountDown;
  struct TimeIntervalDetector;
  struct TimeDelayCall;
  struct TimeCrossNativeDay;

  Operation* Find(const std::string& name) const;
  template <class Kind>
  Kind& Add(OwnerRef owner, const std::optional<std::string>& name);
  template <class Kind>
  Kind& FindOrAdd(OwnerRef owner, const std::string& name);
  void AddDelayedCall(OwnerRef owner, Seconds delay, Action callback);
  void Remove(const std::string& name);
  void Run(Phase phase, Seconds delta);

  /// In the order added.
  std::vector<std::shared_ptr<Operation>> operations_;
  DateTime loginDateTime_;
  Seconds sinceStep_{0};
};
