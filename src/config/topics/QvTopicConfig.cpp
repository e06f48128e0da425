/*
 * Passes the reads, fetch notices and events of one topic on to the SDK's topic object, which the
 * constructor looks up once and the forwarding methods test for null before use.
 */
#include "config/topics/QvTopicConfig.h"

#include "remoteconfig/sdk/facade/QvSDK.h"

namespace {

class QvTopicConfigChangeCtrl final : public QvTopicConfigChangeListener {
 public:
  explicit QvTopicConfigChangeCtrl(std::function<void()> onFetched) : onFetched_(std::move(onFetched)) {}

  void OnConfigFetchFinish() override { onFetched_(); }

 private:
  std::function<void()> onFetched_;
};

}  // namespace

QvTopicConfig::QvTopicConfig(std::string_view topicId) : topic_(QvSDK::Instance().GetTopic(std::string(topicId))) {}

double QvTopicConfig::GetDouble(std::string_view key, double fallback) const {
  return topic_ ? topic_->GetDouble(key, fallback) : fallback;
}

bool QvTopicConfig::GetBoolean(std::string_view key, bool fallback) const {
  return topic_ ? topic_->GetBoolean(key, fallback) : fallback;
}

std::string QvTopicConfig::GetString(std::string_view key, const std::string& fallback) const {
  return topic_ ? topic_->GetString(key, fallback) : fallback;
}

bool QvTopicConfig::HasServedVariation() const {
  // A missing topic is judged by a default-constructed status, so both cases go through the same
  // test.
  const QvTopicStatus status = topic_ ? topic_->Status() : QvTopicStatus();
  return status.RemoteConfig() && status.HasGotVariation();
}

void QvTopicConfig::AddListener(std::function<void()> onFetched) {
  // RemoveLister empties this same slot by setting null. OnConfigFetchFinish calls `onFetched`
  // without a test, so it must hold a function, and what it captures must last as long as the SDK
  // may call it.
  if (topic_) topic_->SetConfigChangeListener(std::make_shared<QvTopicConfigChangeCtrl>(std::move(onFetched)));
}

void QvTopicConfig::RemoveLister() {
  if (topic_) topic_->SetConfigChangeListener(nullptr);
}

void QvTopicConfig::LogEvent(std::string name, std::optional<double> value) const {
  if (topic_) topic_->LogEvent(std::move(name), value);
}
