/*
 * Holds two kinds of check. Three methods try out one service each on an object of their own and
 * log what came back. The others share topicConfig_: Watch replaces it with a sample topic and
 * attaches a listener that logs the values, and the LoggerEvent methods then send events to it, or
 * do nothing while no topic has been picked.
 */
#include "remoteconfig/services/QvUnitTest.h"

#include "core/Logging.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "remoteconfig/services/QvMain.h"
#include "remoteconfig/services/WzQVNetworkService.h"
#include "remoteconfig/services/WzQvServiceMan.h"
#include "remoteconfig/services/WzQvSettingService.h"

namespace rc = remoteconfig;

namespace {

// The fallback for numbers, so 10000 in the log usually means that the topic has no such value.
constexpr double kUnsetNumber = 10000;
constexpr int kSampleQvId = 123456;
constexpr std::string_view kDivider = "--------------------------------------";

// The text line is left out for an empty text, while the flag and the number are logged even when
// they are fallbacks.
void LogValues(const QvTopicStatus& status, const std::string& text, bool flag, double number) {
  Logging::Debug("Qv--status--{}::{}", Text::ToString(status.HasGotVariation()), Text::ToString(status.RemoteConfig()));
  if (!text.empty()) Logging::Debug("Qv--Str1--{}", text);
  Logging::Debug("Qv--Boolean--{}", Text::ToString(flag));
  Logging::Debug("Qv--mDouble--{}", number);
}

void Test(const QvTopic& topic) {
  const QvTopicStatus status = topic.Status();
  LogValues(status, topic.GetString("test_type", ""), topic.GetBoolean("test_group", false),
            topic.GetDouble("method", kUnsetNumber));
}

// With "hello" as the fallback, a missing text still shows up in the log, whereas Test falls back
// to an empty one and logs no such line. The members of "type2" are read as a group of their own.
void Test_1(const QvTopic& topic) {
  const QvTopicStatus status = topic.Status();
  LogValues(status, topic.GetString("type1", "hello"), topic.GetBoolean("type3", false),
            topic.GetDouble("type4", kUnsetNumber));
  const QvMembers members = topic.GetMembers("type2");
  Logging::Debug("Qv--memberBoolean--{}", Text::ToString(members.GetBoolean("kaiguan", false)));
  Logging::Debug("Qv--memberDouble--{}", members.GetDouble("shuzhi", kUnsetNumber));
  Logging::Debug("Qv--memberStr--{}", members.GetString("zifuchuan", "hello-merber"));
}

}  // namespace

void QvUnitTest::Test_WzQvNetworkService() {
  // The callback captures nothing, so it does not depend on the temporary service, which ends with
  // this statement.
  rc::WzQVNetworkService().GetRemoteConfig({}, {}, [](const rc::NetworkResponseMeta& meta, const auto&) {
    QvMain::QvDebugLog(fmt::format("MyCallback0::OnComplete code={}, msg={}", meta.code, meta.msg));
  });
}

void QvUnitTest::Test_WzQvPlatformService() {
  // A separate host, which is given Init but no models or services, so QvMain's own host is not
  // involved.
  rc::WzQvServiceMan host;
  host.Init();
  QvMain::QvDebugLog("Test_WzQvPlatformService:" + rc::WzQvPlatformService(host).Facts().appVersionName);
}

void QvUnitTest::Test_WzQvSettingService() {
  rc::WzQvSettingService settings(Paths::DataDir() / "qv_setting_check.json");
  settings.Init();
  settings.Put(rc::settings::QvId, kSampleQvId).Apply();
  // A logged 123456 means that the value came back, and 0 that none was found.
  QvMain::QvDebugLog(fmt::format("Test_WzQvSettingService:{}", settings.Get(rc::settings::QvId).value_or(0)));
}

// Picking a topic destroys the config picked before. The listener captures a plain pointer, since
// an owning one would let the topic keep itself alive through its own listener.
void QvUnitTest::Watch(std::string_view topicId, void (*test)(const QvTopic&)) {
  topicConfig_.emplace(topicId);
  Logging::Debug(kDivider);
  // The topic owns its listener, and waits for it before it goes.
  topicConfig_->AddListener([test, topic = topicConfig_->GetQvTopic().get()] { test(*topic); });
}

void QvUnitTest::GetTopicConfig_1() { Watch("dungeon-7s5endya4", Test); }

void QvUnitTest::GetTopicConfig_2() {
  Watch("dungeon-7s8e2mt55", Test_1);
  // Logs the values at hand straight away too, where GetTopicConfig_1 waits for the listener to be
  // called.
  if (const auto& topic = topicConfig_->GetQvTopic()) Test_1(*topic);
}

void QvUnitTest::LoggerEventClickSetting() {
  if (!topicConfig_) return;
  Logging::Debug("--------LoggerEvent----setting--");
  // This event carries the value 2; the one below is sent without a value.
  topicConfig_->LogEvent("event_1", 2);
}

void QvUnitTest::LoggerEventClickFaceBook() {
  if (!topicConfig_) return;
  Logging::Debug(kDivider);
  topicConfig_->LogEvent("event_2");
}
