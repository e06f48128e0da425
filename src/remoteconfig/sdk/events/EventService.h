#pragma once

#include "remoteconfig/sdk/core/UserPropertyService.h"
#include "remoteconfig/sdk/events/EventConstructor.h"
#include "remoteconfig/sdk/events/EventUploaderMgr.h"

namespace remoteconfig {

/// Records events with the cases in force. Those of a new user are held back until the first download has told the
/// server's time and which events it wants; all others wait for upload.
class EventService final : public InnerService, private SessionListener {
 public:
  /// Pairs of an old case id and the one that replaces it.
  using CaseIdChanges = std::vector<std::pair<std::string, std::string>>;

  using InnerService::InnerService;

  bool Init() override;
  void DelayInit() override { uploader_.DelayInit(); }

  /// An event that the configuration does not know, or that has no case to report, is dropped without a word.
  void LogEvent(const QvEvent& event);
  /// The stream's first download has succeeded: the held events are released and uploaded.
  void OnInitComplete(Stream stream);
  /// The user counts as active in the new case too, so today's active event is logged again.
  void OnGetNewLifeTimeRemoteConfig();
  /// Moves the held events from the cases that the server has replaced to the new ones.
  void ProcessFixEventCase(const CaseIdChanges& changes);

 private:
  void OnSessionBackground(int64_t millisSinceStart) override;
  void OnSessionEnd(int64_t durationMillis) override;

  bool AdmitsEvents();
  void LogActive();
  void Record(const QvEvent& event);
  void Insert(const EventData& event);
  void TryToFixEvent(Stream stream);
  bool Fix(EventData& held) const;

  SettingsService& settings_ = Require<SettingsService>();
  EventModelUpdateService& waiting_ = Require<EventModelUpdateService>();
  NewUserEventModelUpdateService& held_ = Require<NewUserEventModelUpdateService>();
  UserPropertyService& user_ = Require<UserPropertyService>();
  SessionService& session_ = Require<SessionService>();
  SampleStatusModelUpdateService& sampling_ = Require<SampleStatusModelUpdateService>();
  AliasService& alias_ = Require<AliasService>();
  EventConstructor constructor_{Services()};
  EventUploaderMgr uploader_{Services()};
};

}  // namespace remoteconfig
