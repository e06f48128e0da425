#pragma once

#include <map>

#include "platform/DateTime.h"
#include "save/ADataPersistance.h"
#include "services/sdk/DeviceSdks.h"

struct EventObj;

/// Also the row ids of the "local_notification" table.
enum class NotificationType {
  Basic = 1,
  /// Names a word of the current level that is still to be found.
  Notice = 2,
  Activity = 3,
};

/// Schedules reminders for the coming days when the player leaves the app, and withdraws them on the return. Their
/// times of day are configured remotely or learned from the player's habits. Main thread only.
class NotificationManager : public ADataPersistanceSingleton<NotificationManager> {
 public:
  static constexpr int kNoId = -1;

  /// Registers the notification channel with the device.
  NotificationManager();

  /// Withdraws what the last run left, and starts to follow the player's words.
  void Init();
  void OnApplicationPause(bool paused);

  /// The notification's id; kNoId while notifications are switched off.
  int SendNotification(NotificationType type, const std::string& title, const std::string& body, DateTime deliveryTime);
  /// Schedules it whatever the switches say; kNoId when the device cannot.
  int SendNotification(const INotificationSdk::Notification& notification);
  void DisposeAllNotification();

  /// The notification from which the player opened the app, or kNoId.
  int GetLastClickedNotificationId() const;
  /// The text id of that reminder's body.
  std::optional<std::string> GetTranslateIdByNotificationId(int id) const;

  /// Debug tool: a notification ten seconds from now.
  void GMNotify();

  /// The word that a reminder gives away; empty without one.
  STORED_VALUE(std::string, NotifyWord, "NotifyWord");

 private:
  using TextIds = std::map<int, std::string>;

  STORED_VALUE(std::vector<int>, UserGameTime, "UserGameTime");
  STORED_VALUE(int64_t, LastRecordUserGameTime, "LastRecordUserGameTime");
  STORED_VALUE(TextIds, NotificationsTranslateMap, "NotificationsTranslateDic");

  void RecordUserGameTime();
  void TryAppendNotifications();
  std::vector<int64_t> ReminderTimes() const;
  /// Says whether there was such a reminder to schedule.
  bool ScheduleReminder(NotificationType type, int day, int64_t secondsOfDay, TextIds& textIds);

  void OnGameStart(const EventObj& event);
  void OnWordCompleted(const EventObj& event);
  void RecordNotifyWord();

  /// When this stay in the foreground began, in seconds since midnight.
  int64_t lastGameTime_ = 0;
};
