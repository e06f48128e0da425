#pragma once

#include "remoteconfig/sdk/events/EventConstructor.h"

namespace remoteconfig {

/// Decides which events are recorded, and where: a new user's are held, all others wait for upload.
class EventLoggerMgr : private InnerService {
 public:
  explicit EventLoggerMgr(const ServiceManager& services) : InnerService(services) {}

  /// Records the close event that the last run kept ready, if it died in the background.
  bool Init() override;
  void LogEvent(const QvEvent& event);

  /// An event of this name is not recorded, but kept ready as the close event.
  std::string ProvisionalCloseName() const { return "fake" + alias_.Alias().eventMainAppClose; }

 private:
  bool AdmitsEvents();
  void LogActive();
  void Record(const QvEvent& event);
  void InsertEventInternal(const EventData& event);

  SettingsService& settings_ = Require<SettingsService>();
  EventModelUpdateService& waiting_ = Require<EventModelUpdateService>();
  NewUserEventModelUpdateService& held_ = Require<NewUserEventModelUpdateService>();
  UserPropertyService& user_ = Require<UserPropertyService>();
  AliasService& alias_ = Require<AliasService>();
  EventConstructor constructor_{Services()};
};

}  // namespace remoteconfig
