#pragma once

#include "config/topics/QvTopicConfig.h"
#include "core/Singleton.h"

/// Manual checks of the SDK's integration, which write their findings to the debug log. Nothing in the game runs them.
class QvUnitTest : public Singleton<QvUnitTest> {
 public:
  /// Sends a download that names no topic and no user, and logs the outcome.
  void Test_WzQvNetworkService();
  void Test_WzQvPlatformService();
  /// Stores a value in a settings file of its own and reads it back.
  void Test_WzQvSettingService();

  /// Each picks a sample topic and logs its values whenever they are fetched.
  void GetTopicConfig_1();
  void GetTopicConfig_2();

  /// Each logs an event on the topic picked last.
  void LoggerEventClickSetting();
  void LoggerEventClickFaceBook();

 private:
  void Watch(std::string_view topicId, void (*test)(const QvTopic&));

  std::optional<QvTopicConfig> topicConfig_;
};
