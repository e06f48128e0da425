/*
 * A typed read fetches the config of the topic, reports an exposure where the config asks for one,
 * and takes the value out of its variant, falling back to the caller's default. GetMembers does
 * this once and hands out a shared snapshot, so later member reads neither look up the config nor
 * report again. Change notices pass through one Relay, which is registered at most once while the
 * game's listener behind it is swapped.
 */
#include "remoteconfig/sdk/facade/QvTopic.h"

#include "remoteconfig/sdk/core/TopicConfigService.h"

using remoteconfig::MembersValue;
using remoteconfig::ThreadSwitcher;
using remoteconfig::TopicConfigService;

namespace {

/// The variable's value when it is a T, sharing the life of its case. Records that the user has met that case.
template <class T>
std::shared_ptr<const T> Read(TopicConfigService& topics, const std::string& topicId, std::string_view name) {
  const auto config = topics.GetTopicConfig(topicId);
  if (!config) return nullptr;
  // The report is queued before the value is looked at, so a read that ends in the default still
  // counts. The task holds its own copy of the config handle, but only a reference to the service,
  // which must outlive the queue.
  if (config->IsExposure()) ThreadSwitcher::RunOnSerialThread([&topics, config] { topics.OnTopicConfigTest(*config); });
  // std::get_if gives null both for a null pointer and for another type, so a missing name and a
  // wrong type end alike. Nothing is converted between types.
  const T* value = std::get_if<T>(config->GetValue(name));
  // The pointer aims at the value but owns the whole case, so the value stays valid when a newer
  // case replaces this one.
  return value ? std::shared_ptr<const T>(config->topicCase, value) : nullptr;
}

template <class T>
const T* MemberValue(const MembersValue* values, std::string_view name) {
  // A null set of values is what a default QvMembers or a failed GetMembers holds; every member
  // then reads as the default.
  const remoteconfig::Member* member = values ? values->memberMap.Find(name) : nullptr;
  return member ? std::get_if<T>(&member->value) : nullptr;
}

}  // namespace

bool QvMembers::GetBoolean(std::string_view name, bool defaultValue) const {
  const auto* value = MemberValue<bool>(values_.get(), name);
  return value ? *value : defaultValue;
}

double QvMembers::GetDouble(std::string_view name, double defaultValue) const {
  const auto* value = MemberValue<double>(values_.get(), name);
  return value ? *value : defaultValue;
}

std::string QvMembers::GetString(std::string_view name, std::string_view defaultValue) const {
  const auto* value = MemberValue<std::string>(values_.get(), name);
  // Empty text gives way to the default, whereas a stored 0 or false is returned as it is.
  return value && !value->empty() ? *value : std::string(defaultValue);
}

/// Stays registered with the SDK while the game's listeners come and go.
class QvTopic::Relay final : public remoteconfig::TopicConfigChangeListener {
 public:
  void Set(std::shared_ptr<QvTopicConfigChangeListener> listener) {
    std::scoped_lock lock(mutex_);
    listener_ = std::move(listener);
  }

  void OnConfigFetchFinish() override { Call(&QvTopicConfigChangeListener::OnConfigFetchFinish); }
  void OnReadyToPreloadResource() override { Call(&QvTopicConfigChangeListener::OnReadyToPreloadResource); }

 private:
  void Call(void (QvTopicConfigChangeListener::*notice)()) {
    std::scoped_lock lock(mutex_);
    // The local copy keeps the listener alive until its notice returns, even when the notice
    // replaces it through Set.
    if (const auto listener = listener_) (*listener.*notice)();
  }

  std::recursive_mutex mutex_;  // A listener may replace itself.
  std::shared_ptr<QvTopicConfigChangeListener> listener_;
};

QvTopic::QvTopic(std::string topicId, TopicConfigService& topics, remoteconfig::EventService& events)
    : topicId_(std::move(topicId)), topics_(topics), events_(events), relay_(std::make_shared<Relay>()) {}

// The relay is shared and may outlive the topic, so it is emptied here and later notices find no
// listener.
QvTopic::~QvTopic() { relay_->Set(nullptr); }

// Reads the config directly instead of through Read, so asking for the status records no exposure.
QvTopicStatus QvTopic::Status() const {
  const auto config = topics_.GetTopicConfig(topicId_);
  if (!config) return {};
  return {config->currentCase && !config->currentCase->caseId.empty(), !config->topicCase->isDefault};
}

std::string QvTopic::GetString(std::string_view name, std::string_view defaultValue) const {
  const auto value = Read<std::string>(topics_, topicId_, name);
  return value && !value->empty() ? *value : std::string(defaultValue);
}

double QvTopic::GetDouble(std::string_view name, double defaultValue) const {
  const auto value = Read<double>(topics_, topicId_, name);
  return value ? *value : defaultValue;
}

bool QvTopic::GetBoolean(std::string_view name, bool defaultValue) const {
  const auto value = Read<bool>(topics_, topicId_, name);
  return value ? *value : defaultValue;
}

QvMembers QvTopic::GetMembers(std::string_view name) const {
  return QvMembers(Read<MembersValue>(topics_, topicId_, name));
}

void QvTopic::LogEvent(std::string name, std::optional<double> value) const {
  const auto event = remoteconfig::QvEvent::TopicEvent(topicId_, std::move(name), value);
  // The event is complete before it is queued and the task captures the service, not this topic,
  // so the topic may be gone when it runs.
  ThreadSwitcher::RunOnSerialThread([&events = events_, event] { events.LogEvent(event); });
}

void QvTopic::SetConfigChangeListener(std::shared_ptr<QvTopicConfigChangeListener> listener) {
  // The listener is set before the first registration, so even an immediate notice finds it.
  relay_->Set(std::move(listener));
  std::call_once(registered_, [this] { topics_.AddConfigChangeListener(topicId_, relay_); });
}
