/*
 * Reports the start and end of each app session, with its active time and the levels gained. Each
 * pause saves the session's state to the settings, and Upload_Close deletes it. State still found
 * at the next start therefore belongs to a session that was not reported, and OnAppStart reports
 * it before beginning a new one.
 */
#include "app/MonoLifeCycle.h"
#include "core/Logging.h"
#include "platform/Prefs.h"
#include "save/DPlayData.h"
#include "save/DUser.h"
#include "save/SettingsX.h"
#include "services/analytics/Logger.h"
#include "services/analytics/events/ActionUploadHelpers.h"
#include "services/notifications/NotificationManager.h"

namespace {

constexpr const char* kStartTimeKey = "AppActionUploadHelper.appStartTimeKey";
constexpr const char* kPauseTimeKey = "AppActionUploadHelper.appPauseTimeKey";
constexpr const char* kLastPauseTimeKey = "AppActionUploadHelper.appLastPauseTimeKey";
constexpr const char* kStartLevelKey = "AppActionUploadHelper.appStartLevelKey";

void Upload(std::string_view name, const Analysis::Params& params) {
  Logging::Debug("AppActionUpload: {} {}", name, params.ToJsonText());
  Analysis::Logger::Log(name, params);
}

void DeleteCloseData() {
  // Each of these values lies under two keys, which DeleteLong knows how to remove; the level is a
  // plain int.
  for (const char* key : {kStartTimeKey, kPauseTimeKey, kLastPauseTimeKey}) SettingsX::DeleteLong(key);
  Prefs::DeleteKey(kStartLevelKey);
}

}  // namespace

void ActiveTime::Resume() {
  // A pause at 100 resumed at 130 adds 30 seconds. The exchange clears the mark, so a second call
  // adds nothing.
  if (lastPauseTime > 0) pauseTime += Clock::UnixSeconds() - std::exchange(lastPauseTime, 0);
}

void AppActionUploadHelper::Init() {
  MonoLifeCycle::OnPause.Add(nullptr, [](bool paused) { paused ? OnAppPause() : OnAppResume(); });
  Logging::Debug("AppActionUpload: Init Success");
}

void AppActionUploadHelper::OnAppStart() {
  // Must precede Start, because it loads the old session into the same fields that the new one
  // uses.
  TryUploadLastClose();
  session_.Start();
  appStartLevel_ = DPlayData::Instance().TopLevel();
}

void AppActionUploadHelper::Upload_Open() {
  auto& notifications = NotificationManager::Instance();
  const int clicked = notifications.GetLastClickedNotificationId();
  const auto textId =
      clicked == NotificationManager::kNoId ? std::nullopt : notifications.GetTranslateIdByNotificationId(clicked);
  Upload("open", {{"v1", DUser::Instance().TodayLoginCount()}, {"s1", textId.value_or("normal")}});
}

void AppActionUploadHelper::Upload_Close() {
  // Elapsed does not subtract a pause that is still pending. For a session restored at 9000 that
  // began at 1000 and paused at 1300, this adds 7700 seconds of pause and leaves 300 active.
  session_.Resume();
  // Without a start time Elapsed would yield the whole Unix time, so 0 is sent.
  Upload("close", {{"v1", session_.startTime > 0 ? session_.Elapsed() : 0},
                   {"v2", session_.startTime},
                   {"v3", appStartLevel_},
                   {"v4", DPlayData::Instance().TopLevel() - appStartLevel_}});
  // Or the next start would report this session again.
  DeleteCloseData();
}

void AppActionUploadHelper::OnAppPause() {
  // Comes before the saving, so that the stored state includes this pause.
  session_.Pause();
  RecordCloseData();
}

// The stored state stays as it was. If the app dies before the next pause, the next start reports
// the session as ending at the last one.
void AppActionUploadHelper::OnAppResume() { session_.Resume(); }

void AppActionUploadHelper::RecordCloseData() {
  SettingsX::SetLong(kStartTimeKey, session_.startTime);
  SettingsX::SetLong(kPauseTimeKey, session_.pauseTime);
  SettingsX::SetLong(kLastPauseTimeKey, session_.lastPauseTime);
  Prefs::SetInt(kStartLevelKey, appStartLevel_);
}

void AppActionUploadHelper::TryUploadLastClose() {
  session_ = {SettingsX::GetLong(kStartTimeKey), SettingsX::GetLong(kPauseTimeKey),
              SettingsX::GetLong(kLastPauseTimeKey)};
  appStartLevel_ = Prefs::GetInt(kStartLevelKey);
  // Absent values read as 0, so a first launch reports nothing.
  if (session_.startTime > 0 && appStartLevel_ > 0) Upload_Close();
  DeleteCloseData();
}
