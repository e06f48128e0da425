#include "services/modules/DummyModules.h"

#include "core/Logging.h"

void DummyAppsFlyerService::LogEvent(const std::string&, const Analysis::TextMap& params) {
  Logging::Debug("af event:{0}", Analysis::JoinPairs(params, "\n"));
}

void DummyFlurryService::LogEvent(const std::string& name, const Analysis::TextMap& params) {
  Logging::Debug("logEvent({0},{1})", name, Analysis::JoinPairs(params, ";"));
}

void DummyFlurryService::LogEvent(const std::string& name) { Logging::Debug("logEvent({0})", name); }

void DummyFlurryService::LogEvent(const std::string& name, const std::string&, const Analysis::Value& value) {
  Logging::Debug("logEvent({0},{{{1}}})", name, value.ToText());
}
