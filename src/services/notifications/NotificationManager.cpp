/*
 * Plans reminders each time the app goes to the background and cancels them when it comes back.
 * Leaving first adds the stay to the stored play habits, then combines the configured or learned
 * times of day with a fixed list of days. Game events meanwhile keep one unfinished word of the
 * current level in storage, which the first reminder of a day can name. The text id behind each
 * reminder is stored too, so that a click can be traced to its text.
 */
#include "services/notifications/NotificationManager.h"

#include <set>

#include "config/ConfigTranslate.h"
#include "config/tables/InterfaceTables.h"
#include "config/topics/QvConfigManager.h"
#include "core/Dates.h"
#include "core/EventCenter.h"
#include "core/Logging.h"
#include "core/Tools.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "puzzle/play/GameManager.h"
#include "save/DUser.h"
#include "services/notifications/PlayHabits.h"

namespace {

constexpr const char* kChannel = "notification_channel";
/// The days from today that get reminders.
constexpr int kNotifyDays[] = {0, 1, 2, 3, 4, 5, 6, 7, 10, 15, 20, 30};
/// A reminder due this soon is not scheduled.
constexpr std::chrono::seconds IgnoreNotificationSeconds = 4h;

/// The values of the remote "push_mode".
enum NotifyMode { Static = 1, Dynamic = 2 };

void Trace(std::string_view message, const auto&... args) {
  Logging::Debug("Notification: {}", Logging::CreateMessage(message, args...));
}

// Counts from today's midnight whatever the argument, so a time from yesterday comes out negative.
int64_t SecondsSinceMidnight(int64_t unixSeconds) { return unixSeconds - Tools::GetCurrentDayStartTimeUnix(); }

bool SwitchedOn() {
  const bool on = QvConfigManager::Instance().LocalNotifySwitch() && DUser::Instance().SettingNotification() != 0;
  if (!on) Trace("本地通知功能未开启");
  return on;
}

}  // namespace

NotificationManager::NotificationManager() : ADataPersistanceSingleton("NotificationManager") {
  Sdk<INotificationSdk>().Initialize({kChannel, "Default Game Notify Channel", "Generic notifications"});
}

void NotificationManager::Init() {
  lastGameTime_ = SecondsSinceMidnight(Clock::UnixSeconds());
  DisposeAllNotification();
  EventCenter::AddListener(GameEventKeys::GameStart, this, &NotificationManager::OnGameStart);
  EventCenter::AddListener(EventKeys::EventWordCompleted, this, &NotificationManager::OnWordCompleted);
}

void NotificationManager::OnApplicationPause(bool paused) {
  Trace("收到应用切换通知, 应用是否处于后台 {0}", paused);
  if (paused) {
    // Comes before the scheduling, because in Dynamic mode the reminder times are worked out from
    // the counters stored here.
    RecordUserGameTime();
    TryAppendNotifications();
  } else {
    DisposeAllNotification();
  }
  // Must follow the recording above, which still needs the old value as the start of the stay that
  // ends now.
  lastGameTime_ = SecondsSinceMidnight(Clock::UnixSeconds());
}

int NotificationManager::SendNotification(NotificationType type, const std::string& title, const std::string& body,
                                          DateTime deliveryTime) {
  if (!SwitchedOn()) return kNoId;
  const int id = SendNotification({.title = title,
                                   .body = body,
                                   .deliveryTime = deliveryTime,
                                   .group = kChannel,
                                   .smallIcon = "icon_small",
                                   .largeIcon = "icon_large"});
  Trace("发送通知 id={0} type={1} title={2} body={3} time={4}", id, static_cast<int>(type), title, body,
        deliveryTime.ToString());
  return id;
}

int NotificationManager::SendNotification(const INotificationSdk::Notification& notification) {
  return Sdk<INotificationSdk>().Schedule(notification).value_or(kNoId);
}

void NotificationManager::DisposeAllNotification() {
  Sdk<INotificationSdk>().CancelAllScheduled();
  Sdk<INotificationSdk>().DismissAllDisplayed();
  Trace("清空所有已显示及未显示通知");
}

int NotificationManager::GetLastClickedNotificationId() const {
  return Sdk<INotificationSdk>().LastClickedId().value_or(kNoId);
}

// Looks in the map stored by the latest scheduling. Withdrawing notifications leaves that map
// alone, so a click can still be resolved after Init has cleared the device.
std::optional<std::string> NotificationManager::GetTranslateIdByNotificationId(int id) const {
  const TextIds textIds = NotificationsTranslateMap();
  return textIds.contains(id) ? std::optional(textIds.at(id)) : std::nullopt;
}

void NotificationManager::GMNotify() {
  // Skips the four-hour rule, which only ScheduleReminder applies, but still obeys the switches.
  SendNotification(NotificationType::Basic, "测试通知", "测试通知内容", DateTime::Now() + 10s);
}

void NotificationManager::RecordUserGameTime() {
  const int64_t now = Clock::UnixSeconds();
  int first = PlayHabits::ClipOf(lastGameTime_);
  // A clip counts once a day.
  if (const int64_t recorded = LastRecordUserGameTime(); Dates::DaysBetween(recorded, now) == 0) {
    first = std::max(first, PlayHabits::ClipOf(SecondsSinceMidnight(recorded)) + 1);
  }
  PlayHabits habits(UserGameTime());
  const int last = PlayHabits::ClipOf(SecondsSinceMidnight(now));
  habits.Count(first, last);
  Trace("startIndex={0} curIndex={1} clips={2}", first, last, Text::Join(habits.Counters(), ","));
  SetUserGameTime(habits.Counters());
  SetLastRecordUserGameTime(now);
}

void NotificationManager::TryAppendNotifications() {
  // Done before the switches are checked, so turning notifications off also withdraws those
  // already planned, and a repeated pause does not double them.
  DisposeAllNotification();
  if (!SwitchedOn()) return;
  const bool hasWord = !NotifyWord().empty();
  std::set<int> daysWithWord;
  TextIds textIds;
  for (const int64_t time : ReminderTimes()) {
    for (const int day : kNotifyDays) {
      // Only the first reminder that is really scheduled for a day names the word. With times
      // 09:00 and 20:00 and the player leaving at 10:00, today's word goes to 20:00, as 09:00 has
      // passed; tomorrow's goes to 09:00, and 20:00 gets the basic text.
      const bool notice = hasWord && !daysWithWord.contains(day);
      const bool scheduled =
          ScheduleReminder(notice ? NotificationType::Notice : NotificationType::Basic, day, time, textIds);
      if (scheduled && notice) daysWithWord.insert(day);
    }
  }
  // Replaces the whole map, so ids of the cancelled reminders drop out.
  SetNotificationsTranslateMap(textIds);
}

std::vector<int64_t> NotificationManager::ReminderTimes() const {
  const auto& config = QvConfigManager::Instance();
  // A negative number must become 0 here: converted to size_t in the resize below, -1 would turn
  // huge and keep the whole list.
  const int count = std::max(0, config.LocalNotifyNum());
  if (config.LocalNotifyMode() == Dynamic) return PlayHabits(UserGameTime()).BusiestTimes(count);
  // A mode that is neither Static nor Dynamic yields no reminders.
  if (config.LocalNotifyMode() != Static) return {};
  std::vector<int64_t> times = config.GetLocalNotifyTimeArr();
  // The list is cut before negative entries are removed, so these use up places: 32400, -1, 72000
  // with a count of 2 leaves only 32400.
  times.resize(std::min<size_t>(times.size(), count));
  std::erase_if(times, [](int64_t time) { return time < 0; });
  return times;
}

bool NotificationManager::ScheduleReminder(NotificationType type, int day, int64_t secondsOfDay, TextIds& textIds) {
  const auto* row = DataLocal_Notification::Get(static_cast<int>(type));
  if (!row || row->content_key.empty()) {
    Trace("local_notification 通知类型{0}未取到配置", static_cast<int>(type));
    return false;
  }
  const DateTime due = DateTime::Today().AddDays(day) + std::chrono::seconds(secondsOfDay);
  // Times already past give a negative difference and are dropped here too. On leaving at 17:00, a
  // reminder for 21:00 today is exactly four hours off and is dropped, while tomorrow's stays.
  if (due - DateTime::Now() <= IgnoreNotificationSeconds) {
    Trace("4小时内通知，忽略 {0} offset={1}", due.ToString(), day);
    return false;
  }
  const std::string& bodyId = Random::Pick(row->content_key);
  const std::string body = type == NotificationType::Notice ? Tr(bodyId, NotifyWord()) : Tr(bodyId);
  // Keeps the id of the text picked at random, as the translated body alone would not tell which
  // one it was.
  textIds[SendNotification(type, Tr(row->title), body, due)] = bodyId;
  return true;
}

void NotificationManager::OnGameStart(const EventObj& event) {
  if (event.Param1.Or(GamePlayType::None) == GamePlayType::Normal) RecordNotifyWord();
}

void NotificationManager::OnWordCompleted(const EventObj& event) {
  if (GameManager::Instance().CurGamePlayType() != GamePlayType::Normal) return;
  // Completing some other word keeps the current choice, even if another word now has more letters
  // open.
  if (event.Param1.Or<std::string>("") == NotifyWord()) RecordNotifyWord();
}

void NotificationManager::RecordNotifyWord() {
  const WordDataBase* emptiest = nullptr;
  for (const auto& word : GameManager::Instance().CurGameData()->GetWords()) {
    if (word.IsComplete()) continue;
    // The strict comparison keeps the earlier word on a tie: with 3, 5 and 5 letters open, the
    // second word wins. If all are complete, the empty word stored below makes later reminders
    // basic ones.
    if (!emptiest || word.GetUnfinishedLetters().size() > emptiest->GetUnfinishedLetters().size()) emptiest = &word;
  }
  SetNotifyWord(emptiest ? emptiest->WordStr() : "");
  Trace("提示词为 {}", NotifyWord());
}
