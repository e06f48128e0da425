/*
 * Starts Flurry with the API key from the remote configuration, or from the app settings if that
 * has none, and passes events on, logging a warning with the status when one fails.
 */
#include "services/modules/FlurryService.h"

#include "core/Logging.h"
#include "platform/AppSettings.h"
#include "services/modules/SysModules.h"
#include "services/sdk/AnalyticsSdks.h"

namespace {

// LoggingDelayed counts as success alongside Recorded, so a postponed event raises no warning.
bool IsFailure(IFlurrySdk::Status status) {
  return status != IFlurrySdk::Status::Recorded && status != IFlurrySdk::Status::LoggingDelayed;
}

}  // namespace

void FlurryService::Init() {
  const auto& config = SysModules::Instance().Config();
  Sdk<IFlurrySdk>().Start({.apiKey = config.GetStrValue("Flurry_API_Key", AppSettings::GetString("flurry.api_key")),
                           .crashReporting = true,
                           .logging = true,
                           .verbose = true,
                           .messaging = false});
}

void FlurryService::LogEvent(const std::string& name, const Analysis::TextMap& params) {
  if (const auto status = Sdk<IFlurrySdk>().LogEvent(name, params); IsFailure(status)) {
    Logging::Warn("LogEvent({0},{{{1}}}) failed, status={2}", name, Analysis::JoinPairs(params, ","),
                  static_cast<int>(status));
  }
}

void FlurryService::LogEvent(const std::string& name) {
  if (const auto status = Sdk<IFlurrySdk>().LogEvent(name, {}); IsFailure(status)) {
    Logging::Warn("LogEvent({0}) failed, status={1}", name, static_cast<int>(status));
  }
}

// A value equal to a default-constructed one is sent as the text "null", so the key still appears
// in the event. The map overload then does the sending and the warning.
void FlurryService::LogEvent(const std::string& name, const std::string& key, const Analysis::Value& value) {
  LogEvent(name, {{key, value == Analysis::Value() ? "null" : value.ToText()}});
}
