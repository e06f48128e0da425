#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QvTopic;

/// The tie between one of the game's topics and the SDK. While the SDK has no such topic, every read answers its
/// fallback and nothing else has any effect.
class QvTopicConfig {
 public:
  explicit QvTopicConfig(std::string_view topicId);

  /// Null while the SDK has none.
  const std::shared_ptr<QvTopic>& GetQvTopic() const { return topic_; }

  double GetDouble(std::string_view key, double fallback) const;
  bool GetBoolean(std::string_view key, bool fallback) const;
  std::string GetString(std::string_view key, const std::string& fallback) const;
  bool HasServedVariation() const;

  /// `onFetched` is called on the SDK's thread after each fetch of the topic.
  void AddListener(std::function<void()> onFetched);
  void RemoveLister();
  void LogEvent(std::string name, std::optional<double> value = std::nullopt) const;

 private:
  std::shared_ptr<QvTopic> topic_;
};
