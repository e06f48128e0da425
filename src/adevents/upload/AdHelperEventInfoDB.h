#pragma once

#include <memory>

#include "core/Singleton.h"
#include "platform/Sql.h"

namespace quillet::helper {

struct EventInfoData {
  int64_t EventId = 0;
  /// The encoded record, as it is posted.
  std::string EventData;
};

/// The events that the collector has not accepted yet. Failures are logged, never thrown.
class AdHelperEventInfoDB : public Singleton<AdHelperEventInfoDB> {
 public:
  static constexpr const char* LOCAL_DEVICE_INFO_FILE_NAME = "deviceinfos.db";

  AdHelperEventInfoDB();

  /// The new row's id, which is never used again; nothing when the event could not be stored.
  std::optional<int64_t> Insert(const std::string& eventData);
  void Delete(int64_t eventId);
  std::vector<EventInfoData> ReadAll();

 private:
  void Try(std::string_view operation, const std::function<void(SqlDatabase&)>& use);

  std::unique_ptr<SqlDatabase> database_;
};

}  // namespace quillet::helper
