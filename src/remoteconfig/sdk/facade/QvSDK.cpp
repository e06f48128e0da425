/*
 * The host's entry to the SDK: it starts the services and passes the host's calls on to the serial
 * thread. The getters look services up through Find, which answers null until Start has succeeded,
 * and wrap them in small objects that post their work. Property changes are collected in an editor
 * and posted as a copy. Session calls travel through a listener that Start hands to the controller
 * once the services are up.
 */
#include "remoteconfig/sdk/facade/QvSDK.h"

#include "platform/Log.h"
#include "remoteconfig/sdk/facade/QvInitOption.h"
#include "remoteconfig/sdk/update/ConfigUpdateService.h"

namespace rc = remoteconfig;
using rc::ThreadSwitcher;

void QvAppEventLogger::LogEvent(std::string name, std::optional<double> value) const {
  const auto event = rc::QvEvent::AppEvent(std::move(name), value);
  // Captures the service instead of the logger, which may be gone when the task runs. The event is
  // stamped and given its cases only then.
  ThreadSwitcher::RunOnSerialThread([events = events_, event] { events->LogEvent(event); });
}

// Adds no data of its own, so that a copy of it can be passed to Apply as a plain
// UserPropertyEdit.
struct QvUserPropertyEditor::Cache : rc::UserPropertyEdit {
  /// Kept by type, in the order in which they are applied; a repeated name keeps its place.
  void Put(const std::string& name, rc::CustomUserProperty::Value value) {
    // The variant's index serves as the content type, so ContentType must follow the order of the
    // variant's alternatives.
    const auto type = static_cast<rc::ContentType>(value.index());
    // The binary search needs the list sorted by type, which the insertion below preserves.
    const auto sameType = std::ranges::equal_range(audienceProperties, type, {}, &rc::CustomUserProperty::contentType);
    auto slot = std::ranges::find(sameType, name, &rc::CustomUserProperty::name);
    // Inserts at the end of the type's group. With a and b of type 0 and c of type 2, a new d of
    // type 0 goes between b and c, and so would the first entry of type 1. A name given with two
    // types has two entries.
    if (slot == sameType.end()) slot = audienceProperties.insert(slot, {name, type});
    slot->value = std::move(value);
  }
};

QvUserPropertyEditor::QvUserPropertyEditor(rc::UserPropertyService& service)
    : service_(service), cache_(std::make_unique<Cache>()) {}

// Defined here because the header only declares Cache, and unique_ptr needs the complete type to
// delete it.
QvUserPropertyEditor::~QvUserPropertyEditor() = default;

QvUserPropertyEditor& QvUserPropertyEditor::SetIsGdprConsentGranted(bool granted) {
  cache_->gdprConsentStatus = granted ? rc::GdprConsentStatus::GRANTED : rc::GdprConsentStatus::DECLINED;
  return *this;
}

QvUserPropertyEditor& QvUserPropertyEditor::SetCustomerUserId(std::string id) {
  cache_->customerUserId = std::move(id);
  return *this;
}

QvUserPropertyEditor& QvUserPropertyEditor::Set(const std::string& name, std::string value) {
  cache_->Put(name, std::move(value));
  return *this;
}

QvUserPropertyEditor& QvUserPropertyEditor::Set(const std::string& name, double value) {
  cache_->Put(name, value);
  return *this;
}

QvUserPropertyEditor& QvUserPropertyEditor::Set(const std::string& name, bool value) {
  cache_->Put(name, value);
  return *this;
}

QvUserPropertyEditor& QvUserPropertyEditor::SetLevel(const std::string& name, int level) {
  // An int has a content type of its own, so this entry is separate from one made by Set under the
  // same name.
  cache_->Put(name, level);
  return *this;
}

void QvUserPropertyEditor::Post(bool refreshConfig) {
  // The copy keeps later changes in the editor out of this task, and lets the editor be destroyed
  // before it runs. The cache is not cleared, so a second Apply passes the earlier changes on
  // again.
  ThreadSwitcher::RunOnSerialThread(
      [&service = service_, edit = *cache_, refreshConfig] { service.Apply(edit, refreshConfig); });
}

void QvSessionController::StartSession() { Post(&rc::QvSessionListener::OnStartSession); }
void QvSessionController::EnterBackground() { Post(&rc::QvSessionListener::OnEnterBackground); }
void QvSessionController::EnterForeground() { Post(&rc::QvSessionListener::OnEnterForeground); }

void QvSessionController::EndSession(std::optional<int64_t> durationMillis) {
  Post([durationMillis](rc::QvSessionListener& listener) { listener.OnEndSession(durationMillis); });
}

void QvSessionController::SetSessionListener(std::shared_ptr<rc::QvSessionListener> listener) {
  sessionListener_ = std::move(listener);
}

void QvSessionController::Post(std::function<void(rc::QvSessionListener&)> happening) {
  // Captures the controller itself, which must therefore outlive the tasks it has posted.
  ThreadSwitcher::RunOnSerialThread([this, happening = std::move(happening)] {
    // Looked up when the task runs, not when it is posted, so a call queued behind a successful
    // Start still reaches the new listener.
    if (sessionListener_) happening(*sessionListener_);
  });
}

QvSDK::QvSDK() : serviceManager_(std::make_unique<rc::ServiceManager>()) {}

QvSDK::~QvSDK() = default;

QvSDK& QvSDK::Instance() {
  // Never destroyed: the game's topics may outlive any static.
  static auto* const instance = new QvSDK;
  return *instance;
}

void QvSDK::Initialize(rc::QvInitOption option, InitializeCallback callback) {
  // The exchange lets just one caller through, even when two threads call at once. The flag stays
  // set after a failed start, so a later call cannot try again.
  if (isStarted_.exchange(true)) {
    if (callback.onFail) callback.onFail();
    return;
  }
  ThreadSwitcher::RunOnSerialThread([this, option = std::move(option), callback = std::move(callback)] {
    const auto& report = Start(option) ? callback.onSuccess : callback.onFail;
    if (report) report();
  });
}

bool QvSDK::Start(const rc::QvInitOption& option) {
  try {
    serviceManager_->Init(option);
  } catch (const std::exception& error) {
    platform::Log::Error("The remote-config SDK could not start: {}", error.what());
    return false;
  }
  // Set only after Init has returned, because from here on other threads may look up services. The
  // Find below depends on it too.
  isInit_ = true;
  auto* sessions = Find<rc::SessionService>();
  if (option.sessionController && sessions) {
    option.sessionController->SetSessionListener(std::make_shared<rc::QvSessionListener>(*sessions));
  }
  return true;
}

template <class S>
S* QvSDK::Find() const {
  return isInit_ ? serviceManager_->Get<S>() : nullptr;
}

std::shared_ptr<QvTopic> QvSDK::GetTopic(std::string topicId) const {
  auto* topics = Find<rc::TopicConfigService>();
  // Each call makes a new QvTopic, and the id is not checked here.
  return topics ? std::make_shared<QvTopic>(std::move(topicId), *topics, *Find<rc::EventService>()) : nullptr;
}

std::optional<QvAppEventLogger> QvSDK::AppEventLogger() const {
  auto* events = Find<rc::EventService>();
  const auto* alias = Find<rc::AliasService>();
  if (!events || !alias) return std::nullopt;
  // The active event's name is read once here and kept by the logger.
  return QvAppEventLogger(*events, alias->Alias().eventActive);
}

std::optional<QvUserProperty> QvSDK::UserProperty() const {
  auto* service = Find<rc::UserPropertyService>();
  return service ? std::optional(QvUserProperty(*service)) : std::nullopt;
}

void QvSDK::RefreshConfig() const {
  auto* updates = Find<rc::ConfigUpdateService>();
  if (updates) ThreadSwitcher::RunOnSerialThread([updates] { updates->RefreshConfig(rc::RequestReason::MANUAL); });
}
