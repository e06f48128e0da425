#pragma once

#include "remoteconfig/sdk/core/ModelUpdateServices.h"
#include "remoteconfig/sdk/core/UserPropertyService.h"

namespace remoteconfig {

/// Pairs of an old case id and the one that replaces it.
using CaseIdChanges = std::vector<std::pair<std::string, std::string>>;

/// Brings the events held for a new user in line with the first download, and releases them for upload.
class EventUpdaterMgr : private InnerService {
 public:
  explicit EventUpdaterMgr(const ServiceManager& services) : InnerService(services) {}

  /// Releases the stream's held events, once the user is no longer new.
  void TryToFixEvent(Stream stream);
  /// Moves the held events from the cases that the server has replaced to the new ones.
  void FixEventsCase(const CaseIdChanges& changes);

 private:
  void FixNewUserEvents(Stream stream);
  bool Fix(EventData& held) const;

  SettingsService& settings_ = Require<SettingsService>();
  EventModelUpdateService& waiting_ = Require<EventModelUpdateService>();
  NewUserEventModelUpdateService& held_ = Require<NewUserEventModelUpdateService>();
  UserPropertyService& user_ = Require<UserPropertyService>();
  SampleStatusModelUpdateService& sampling_ = Require<SampleStatusModelUpdateService>();
  AliasService& alias_ = Require<AliasService>();
};

}  // namespace remoteconfig
