/*
 * Binds the topics to the SDK and carries each newly fetched value to whatever depends on it.
 * PreInit comes first and restores the recorded analytics values; InitAllTopics then attaches a
 * listener to every topic. Fetched and local values both go through OnFetched, which refreshes the
 * topic, records its analytics value, applies table overrides and only then tells the features.
 * The analytics values are kept both in memory and in Prefs, so that the next run starts with
 * them.
 */
#include "config/topics/QvConfigManager.h"

#include "ads/adapter/IAdManager.h"
#include "config/topics/CustomOverrides.h"
#include "config/topics/FetchedTopics.h"
#include "config/topics/QvTopicConfig.h"
#include "core/DecorationEvent.h"
#include "core/EventCenter.h"
#include "core/Logging.h"
#include "economy/payreward/PayRewardEvent.h"
#include "platform/Json.h"
#include "platform/MainThread.h"
#include "platform/Prefs.h"
#include "puzzle/difficulty/LevelComplexManager.h"
#include "services/modules/SysModules.h"
#include "services/reports/RevenueReportManager.h"

namespace {

// Used for both reading and writing, so a change here would lose the values stored by earlier
// runs.
std::string StoredKeyOf(const QvTopicData& topic) { return fmt::format("qv_es_value_{}", topic.ESKey()); }

}  // namespace

void QvConfigManager::PreInit(IQVOverride* overrider) {
  qvConfigOverrider_ = overrider;
  if (overrider) AddCustomOverrides(*overrider, *this);
  InitRecordedESValues();
  preInited_ = true;
}

void QvConfigManager::InitAllTopics() {
  for (QvTopicData* topic : AllTopics()) {
    auto config = std::make_shared<QvTopicConfig>(topic->TopicId());
    // Nothing is touched on the SDK's thread, so this layer needs no lock.
    config->AddListener(
        [this, topic, owner = OwnerRef(this)] { MainThread::Post(owner, [=, this] { OnFetched(*topic); }); });
    // Runs after the listener is attached, so a fetch that follows is not missed.
    topic->Init(config);
    // A download that the SDK made at its own start may have come before there was a listener.
    if (config->HasServedVariation() && !esParams_.contains(std::string(topic->ESKey()))) RecordESValue(*topic);
  }
}

// Sets all values before announcing any, so a handler that reads several topics sees the complete
// set.
void QvConfigManager::UseLocalValues(std::string_view json) {
  std::vector<QvTopicData*> changed;
  for (Assignment& assignment : ReadValues(Json::parse(json))) {
    assignment.target->SetLocalValue(std::move(assignment.value));
    // Compares with the last entry only, which is enough to join neighbouring values of one topic:
    // assignments to A, A, B give one call for A and one for B.
    if (changed.empty() || changed.back() != assignment.topic) changed.push_back(assignment.topic);
  }
  hasLocalValues_ = true;
  for (QvTopicData* topic : changed) OnFetched(*topic);
}

// An unknown topic counts as a condition that does not hold.
bool QvConfigManager::CheckNeedOverride(std::string_view topicId, std::string_view key,
                                        std::string_view triggerValue) const {
  const QvTopicData* topic = FindTopic(topicId);
  return topic && topic->CheckTopicValueEqual(key, triggerValue);
}

void QvConfigManager::InitRecordedESValues() {
  for (const QvTopicData* topic : AllTopics()) {
    if (topic->ESKey().empty()) continue;
    const std::string recorded = Prefs::GetString(StoredKeyOf(*topic));
    if (!recorded.empty()) esParams_[std::string(topic->ESKey())] = recorded;
  }
}

// The refresh must come first, since all later steps read the topic's values. Overrides come
// before the feature notice, so that features find the tables already rewritten.
void QvConfigManager::OnFetched(QvTopicData& topic) {
  topic.RefreshJsonConfigByRemote();
  if (&topic == &QvCfgRevenueReportEventsConfig) {
    RevenueReportManager::Instance().UpdateConfig();
    if (const auto config = GetRevenueReportConfig()) RevenueReportManager::Log(JsonText(*config));
  }
  OnTopicConfigFetched(topic);
  NotifyFeature(topic);
}

void QvConfigManager::OnTopicConfigFetched(const QvTopicData& topic) {
  RecordESValue(topic);
  if (qvConfigOverrider_) qvConfigOverrider_->TryOverride(topic.TopicId());
}

// An empty value leaves the earlier one in force, in memory and in Prefs. Topics without an
// analytics key are not recorded.
void QvConfigManager::RecordESValue(const QvTopicData& topic) {
  if (topic.ESKey().empty()) return;
  Logging::Debug("OnTopicConfigFetched - {}", topic.TopicId());
  const std::string value = topic.GetESParamValue();
  Logging::Debug("OnTopicConfigFetched1 - {}", value);
  if (value.empty()) return;
  esParams_[std::string(topic.ESKey())] = value;
  Prefs::SetString(StoredKeyOf(topic), value);
}

// Topics are told apart by address, as each is one member of this object. The listeners at the end
// hear of every topic, including those without a branch here.
void QvConfigManager::NotifyFeature(const QvTopicData& topic) {
  if (&topic == &QvCfgBannerProtection || &topic == &QvCfgWaterfall) {
    SysModules::Instance().AdManager().SetupOptPolicyMode();
  } else if (&topic == &QvCfgRoasEventsConfig) {
    SysModules::Instance().CommerceReport().UpdateEventConfig();
  } else if (&topic == &QvCfgLevelComplex) {
    EventCenter::Send(LevelComplexEvent::OnQvFetched);
  } else if (&topic == &QvCfgPayReward) {
    EventCenter::Send(PayRewardEvent::OnQvFetched);
  } else if (&topic == &QvCfgStory) {
    // Set before the event goes out, so its handlers already find both flags raised.
    showSceneOrderLog_ = showUnlockConditionLog_ = true;
    EventCenter::Send(DecorationEvent::OnQvFetched);
  } else if (&topic == &QvCfgLocalNotify) {
    EventCenter::Send(EventKeys::OnLocalNotifyCfgFetched);
  }
  NotifyTopicFetched(topic);
}
