#pragma once

#include "remoteconfig/sdk/events/EventLoggerMgr.h"
#include "remoteconfig/sdk/events/EventUpdaterMgr.h"
#include "remoteconfig/sdk/events/EventUploaderMgr.h"

namespace remoteconfig {

/// Records events with the cases in force. Those of a new user are held back until the first download has told the
/// server's time and which events it wants; all others wait for upload.
class EventService final : public InnerService, private SessionListener {
 public:
  using InnerService::InnerService;

  bool Init() override;
  /// Uploads what the last run left behind.
  void DelayInit() override;

  /// An event that the configuration does not know, or that has no case to report, is dropped without a word.
  void LogEvent(const QvEvent& event) { logger_.LogEvent(event); }
  /// The stream's first download has succeeded: the held events are released and uploaded.
  void OnInitComplete(Stream stream);
  /// The user counts as active in the new case too, so today's active event is logged again.
  void OnGetNewLifeTimeRemoteConfig();
  void ProcessFixEventCase(const CaseIdChanges& changes) { updater_.FixEventsCase(changes); }

 private:
  void OnSessionBackground(int64_t millisSinceStart) override;
  void OnSessionEnd(int64_t durationMillis) override;

  SettingsService& settings_ = Require<SettingsService>();
  SessionService& session_ = Require<SessionService>();
  AliasService& alias_ = Require<AliasService>();
  EventLoggerMgr logger_{Services()};
  EventUpdaterMgr updater_{Services()};
  EventUploaderMgr uploader_{Services()};
};

}  // namespace remoteconfig
