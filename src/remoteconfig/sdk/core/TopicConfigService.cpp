#include "remoteconfig/sdk/core/TopicConfigService.h"

#include "platform/Log.h"
#include "platform/Random.h"
#include "remoteconfig/sdk/update/ConfigUpdateService.h"

namespace remoteconfig {

const XValue* TopicConfig::GetValue(std::string_view variationName) const {
  const X* x = topicCase->keyToXMap.Find(variationName);
  if (!x || x->values.empty()) return nullptr;
  return x->strategy == Strategy::SOLE ? &x->values.front() : &platform::Random::Pick(x->values);
}

bool TopicConfig::ChangesCurrentCase() const {
  if (!currentCase) return true;
  if (currentCase->caseId == topicCase->caseId) return false;
  // A case that lasts is never given up for the shipped one.
  const TopicKind kind = KindOf(topicType);
  return !topicCase->isDefault || kind == TopicKind::ONE_TIME || kind == TopicKind::RTOT_POPUP;
}

std::optional<TopicConfig> TopicConfigService::GetTopicConfig(std::string_view topicId) const {
  const auto meta = topicMetas_.Get(topicId);
  auto topicCase = cases_.GetTopicCase(topicId);
  if (!meta || !topicCase) return std::nullopt;
  return TopicConfig{std::move(topicCase), meta->topicType, currentCases_.Get(topicId)};
}

void TopicConfigService::AddConfigChangeListener(std::string topicId,
                                                 std::weak_ptr<TopicConfigChangeListener> listener) {
  std::scoped_lock lock(listenersMutex_);
  std::erase_if(listeners_, [](const auto& entry) { return entry.second.expired(); });
  listeners_.emplace_back(std::move(topicId), std::move(listener));
}

void TopicConfigService::OnTopicConfigTest(TopicConfig config) {
  const TopicCase& met = *config.topicCase;
  config.currentCase = currentCases_.Get(met.topicId);
  if (config.ChangesCurrentCase()) currentCases_.Replace({{met.topicId, met.caseId, met.isDefault}});
  if (config.IsExposure() && KindOf(config.topicType) != TopicKind::RTOT_POPUP) {
    events_.LogEvent(QvEvent::TopicEvent(met.topicId, alias_.Alias().eventTest));
  }
}

void TopicConfigService::UpdateExpiredData(const Names& topicIds) {
  std::vector<CurrentCase> expired = currentCases_.Get(topicIds);
  for (CurrentCase& current : expired) current.caseId.clear();
  currentCases_.Replace(std::move(expired));
  cases_.UpdateTopicCaseExpired(topicIds);
  if (auto* updates = Services().Get<ConfigUpdateService>()) updates->UpdateTopicCaseExpired(topicIds);
}

void TopicConfigService::OnConfigUpdate(const Config& config) {
  PostFollowUps(config.topicCases);
  cases_.OnConfigUpdate(config);

  Names finished, toPreload;
  for (const TopicCase& topicCase : config.topicCases) {
    if (topicCase.isDefault) continue;
    (cases_.GetRemoteResourceNotAvailableTopicCase(topicCase.topicId) ? toPreload : finished)
        .push_back(topicCase.topicId);
  }
  Notify(finished, &TopicConfigChangeListener::OnConfigFetchFinish);
  Notify(toPreload, &TopicConfigChangeListener::OnReadyToPreloadResource);
}

// What is new is judged against the stores as they are before the update; the posted work runs after it.
void TopicConfigService::PostFollowUps(const std::vector<TopicCase>& incoming) {
  bool isFirstServedCase = false;
  bool isNewLifeTimeCase = false;
  for (const TopicCase& topicCase : incoming) {
    const auto meta = topicMetas_.Get(topicCase.topicId);
    if (!meta) continue;
    const bool isLifeTime = LifeTimeKind(meta->topicType);
    if (isLifeTime) {
      const TopicConfig config{std::make_shared<const TopicCase>(topicCase), meta->topicType};
      ThreadSwitcher::RunOnSerialThread([this, config] { OnTopicConfigTest(config); });
    }
    if (topicCase.isDefault) continue;

    const auto available = cases_.GetRemoteAvailableTopicCase(topicCase.topicId);
    const auto waiting = cases_.GetRemoteResourceNotAvailableTopicCase(topicCase.topicId);
    const auto differs = [&](const auto& stored) { return !stored || stored->caseId != topicCase.caseId; };
    isFirstServedCase |= meta->topicType != TopicType::OBJECTS && !available && !waiting;
    isNewLifeTimeCase |= isLifeTime && differs(available) && differs(waiting);
  }
  if (isFirstServedCase) ThreadSwitcher::RunOnSerialThread([this] { LogGetRemoteConfig(); });
  if (isNewLifeTimeCase) ThreadSwitcher::RunOnSerialThread([this] { events_.OnGetNewLifeTimeRemoteConfig(); });
}

void TopicConfigService::LogGetRemoteConfig() {
  std::optional<double> secondsSinceFirstLaunch;
  if (const auto firstLaunch = settings_.Get(settings::FirstLaunchTime)) {
    secondsSinceFirstLaunch = platform::TotalSeconds(DateTime::UtcNow() - *firstLaunch);
  }
  events_.LogEvent(QvEvent::AppEvent(alias_.Alias().eventGetRemoteConfig, secondsSinceFirstLaunch));
}

void TopicConfigService::Notify(const Names& topicIds, void (TopicConfigChangeListener::*notice)()) {
  std::unique_lock lock(listenersMutex_);
  const auto listeners = listeners_;
  lock.unlock();
  for (const auto& [topicId, weakListener] : listeners) {
    const auto listener = weakListener.lock();
    if (!listener || std::ranges::find(topicIds, topicId) == topicIds.end()) continue;
    platform::Guarded("topic listener", [&] { (*listener.*notice)(); });
  }
}

}  // namespace remoteconfig
