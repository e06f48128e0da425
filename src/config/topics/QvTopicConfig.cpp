#include "config/topics/QvTopicConfig.h"

// TODO(remoteconfig): take the topic from QvSDK::Instance().GetTopic(topicId) and forward to it

QvTopicConfig::QvTopicConfig(std::string_view topicId) {}
double QvTopicConfig::GetDouble(std::string_view key, double fallback) const { return fallback; }
bool QvTopicConfig::GetBoolean(std::string_view key, bool fallback) const { return fallback; }
std::string QvTopicConfig::GetString(std::string_view key, const std::string& fallback) const { return fallback; }
bool QvTopicConfig::HasServedVariation() const { return false; }
void QvTopicConfig::AddListener(std::function<void()> onFetched) {}
