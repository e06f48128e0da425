#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace remoteconfig {
class EventService;
class TopicConfigService;
struct MembersValue;
}  // namespace remoteconfig

/// Hears that a topic was given a new served case. Called on the SDK's serial thread.
class QvTopicConfigChangeListener {
 public:
  virtual ~QvTopicConfigChangeListener() = default;
  /// The case is in force.
  virtual void OnConfigFetchFinish() = 0;
  /// The case still waits for its resources.
  virtual void OnReadyToPreloadResource() {}
};

/// Where the player stands in a topic.
class QvTopicStatus {
 public:
  QvTopicStatus() = default;
  QvTopicStatus(bool hasGotVariation, bool isRemoteConfig)
      : hasGotVariation_(hasGotVariation), isRemoteConfig_(isRemoteConfig) {}

  /// A case has been recorded as the player's current one.
  bool HasGotVariation() const { return hasGotVariation_; }
  /// The case in force is not the shipped default.
  bool RemoteConfig() const { return isRemoteConfig_; }

 private:
  bool hasGotVariation_ = false;
  bool isRemoteConfig_ = false;
};

/// The named members of a structured topic value. A member that is missing or of another type reads as the default.
class QvMembers {
 public:
  QvMembers() = default;
  explicit QvMembers(std::shared_ptr<const remoteconfig::MembersValue> values) : values_(std::move(values)) {}

  bool GetBoolean(std::string_view name, bool defaultValue) const;
  double GetDouble(std::string_view name, double defaultValue) const;
  std::string GetString(std::string_view name, std::string_view defaultValue) const;

 private:
  std::shared_ptr<const remoteconfig::MembersValue> values_;
};

/// One remotely configured feature, as the game reads it. Usable from any thread; reads never touch the disk.
///
/// A value that is missing, of another type or an empty text reads as the default. Every read also records, in the
/// background, that the player has met the case in force.
class QvTopic {
 public:
  QvTopic(std::string topicId, remoteconfig::TopicConfigService& topics, remoteconfig::EventService& events);
  ~QvTopic();

  const std::string& TopicId() const { return topicId_; }
  QvTopicStatus Status() const;

  std::string GetString(std::string_view name, std::string_view defaultValue) const;
  double GetDouble(std::string_view name, double defaultValue) const;
  bool GetBoolean(std::string_view name, bool defaultValue) const;
  QvMembers GetMembers(std::string_view name) const;

  /// Logs one of the events that the configuration lists for this topic.
  void LogEvent(std::string name, std::optional<double> value = std::nullopt) const;

  /// Replaces the listener; null removes it. Waits for a notice in progress, so the old one is never called afterwards.
  void SetConfigChangeListener(std::shared_ptr<QvTopicConfigChangeListener> listener);

 private:
  class Relay;

  std::string topicId_;
  remoteconfig::TopicConfigService& topics_;
  remoteconfig::EventService& events_;
  std::once_flag registered_;
  std::shared_ptr<Relay> relay_;
};
