/*
 * Fills module slots without an SDK: Firebase events throw, AppsFlyer and Flurry events go to the
 * debug log, and remote values come from a fixed JSON sample.
 */
#include "services/modules/DummyModules.h"

#include "core/Logging.h"
#include "platform/Json.h"

void DummyFirebaseModule::LogEvent(const std::string& name) {
  throw std::logic_error("Firebase is not implemented in this build: " + name);
}

std::string DummyRemoteConfig::GetStrValue(std::string_view key, const std::string& defaultValue) const {
  static const Json sample = Json::parse(
      R"({"sample_string": "text", "sample_long": 5000000000, "sample_double": 0.5, "sample_object": {"on": true}})");
  const auto value = sample.find(key);
  if (value == sample.end()) return defaultValue;
  // A string is taken as it is, so "sample_string" gives its text without JSON quotes; the number
  // and object entries go through JsonText.
  return value->is_string() ? value->get<std::string>() : JsonText(*value);
}

void DummyAppsFlyerService::LogEvent(const std::string&, const Analysis::TextMap& params) {
  Logging::Debug("af event:{0}", Analysis::JoinPairs(params, "\n"));
}

void DummyFlurryService::LogEvent(const std::string& name, const Analysis::TextMap& params) {
  Logging::Debug("logEvent({0},{1})", name, Analysis::JoinPairs(params, ";"));
}

void DummyFlurryService::LogEvent(const std::string& name) { Logging::Debug("logEvent({0})", name); }

// The key is left out of the line: a value of 3 for the event win is logged as logEvent(win,{3}).
void DummyFlurryService::LogEvent(const std::string& name, const std::string&, const Analysis::Value& value) {
  Logging::Debug("logEvent({0},{{{1}}})", name, value.ToText());
}
