#include "remoteconfig/sdk/core/ModelUpdateServices.h"

namespace remoteconfig {
namespace {

constexpr int kDefaultTriggerSeconds = 300;
constexpr int kDefaultGetSeconds = 3600;

}  // namespace

std::shared_ptr<const AppEventMeta> AppEventMetaModelUpdateService::GetAppEventMeta(std::string_view eventName) const {
  auto meta = metas_.Get(eventName);
  return meta && !meta->isOtherAppEvent ? meta : nullptr;
}

TimeSpan AppMetaModelUpdateService::Interval(Setting<int> setting, int defaultSeconds) const {
  return std::chrono::seconds(settings_.Get(setting).value_or(defaultSeconds));
}

TimeSpan AppMetaModelUpdateService::CustomAudienceChangedGetInterval() const {
  return Interval(settings::CustomAudienceChangedGetIntervalInSecs, kDefaultTriggerSeconds);
}

TimeSpan AppMetaModelUpdateService::ConnectivityChangedGetInterval() const {
  return Interval(settings::ConnectivityChangedGetIntervalInSecs, kDefaultTriggerSeconds);
}

TimeSpan AppMetaModelUpdateService::RtotPopupGetInterval() const {
  return Interval(settings::RtotPopupGetIntervalInSecs, kDefaultGetSeconds);
}

TimeSpan AppMetaModelUpdateService::OneTimeGetInterval() const {
  return Interval(settings::OneTimeGetIntervalInSecs, kDefaultGetSeconds);
}

TimeSpan AppMetaModelUpdateService::ObjectsGetInterval() const {
  return Interval(settings::ObjectsGetIntervalInSecs, kDefaultGetSeconds);
}

bool AppMetaModelUpdateService::SupportMultiLanguages() const {
  return settings_.Get(settings::SpMultiLan).value_or(false);
}

void AppMetaModelUpdateService::OnConfigUpdate(const Config& config) {
  if (!config.appMetaConfig) return;
  const auto& [isSpMultiLan, get, trigger] = *config.appMetaConfig;
  settings_.Put(settings::SpMultiLan, isSpMultiLan);
  const std::pair<Setting<int>, std::optional<int>> intervals[] = {
      {settings::RtotPopupGetIntervalInSecs, get.rtotPopup},
      {settings::OneTimeGetIntervalInSecs, get.oneTime},
      {settings::ObjectsGetIntervalInSecs, get.objects},
      {settings::ConnectivityChangedGetIntervalInSecs, trigger.connectivity},
      {settings::CustomAudienceChangedGetIntervalInSecs, trigger.cusAudience},
      {settings::TimerGetIntervalInSecs, trigger.timer},
  };
  for (const auto& [setting, seconds] : intervals) {
    if (seconds) settings_.Put(setting, *seconds);
  }
  settings_.Apply();
}

bool SampleStatusModelUpdateService::ByStatus(const EventSampleStatuses& statuses, std::string_view eventName) const {
  const EventSampleStatus* status = statuses.Find(eventName);
  return status ? status->isSampleEvent : IsSampleEventDefault();
}

std::optional<bool> SampleStatusModelUpdateService::ByRatio(const std::vector<SampleRatio::EventSampleRatio>& ratios,
                                                            std::string_view eventName) const {
  const auto found = std::ranges::find(ratios, eventName, &SampleRatio::EventSampleRatio::eventName);
  if (found == ratios.end()) return std::nullopt;
  return found->ratio && *random_ < *found->ratio;
}

bool SampleStatusModelUpdateService::IsSampleEvent(std::string_view appEventName) const {
  if (appEventName.empty()) return false;
  if (status_) return ByStatus(status_->appEvents, appEventName);
  return !UsesRatios() || ByRatio(ratio_->appEventSampleRatios, appEventName).value_or(IsMeetDefaultRatio());
}

bool SampleStatusModelUpdateService::IsSampleEvent(std::string_view topicId, std::string_view eventName) const {
  if (topicId.empty() || eventName.empty()) return false;
  if (status_) {
    const TopicSampleStatus* topic = status_->topics.Find(topicId);
    return topic ? ByStatus(topic->events, eventName) : IsSampleEventDefault();
  }
  if (!UsesRatios()) return true;
  for (const auto& topic : ratio_->topicSampleRatios) {
    if (topic.topicId != topicId) continue;
    if (const auto sampled = ByRatio(topic.topicEventSampleRatios, eventName)) return *sampled;
  }
  return IsMeetDefaultRatio();
}

bool SampleStatusModelUpdateService::IsSampleEvent(const EventData& event) const {
  switch (event.eventType) {
    case EventType::APP:
      return IsSampleEvent(event.eventName);
    case EventType::TOPIC:
      return !event.topicDataList.empty() && IsSampleEvent(event.topicDataList.front().topicId, event.eventName);
    case EventType::OCCASION:
      return IsSampleEventDefault();
  }
  return false;
}

void SampleStatusModelUpdateService::OnConfigUpdate(const Config& config) {
  if (!config.sampleStatus) return;
  status_ = config.sampleStatus;
  settings_.Put(settings::SampleStatus, *status_).Apply();
}

}  // namespace remoteconfig
