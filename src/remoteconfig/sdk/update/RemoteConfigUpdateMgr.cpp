/*
 * A refresh that passes the conditions becomes an order of due topics, and its reply returns on
 * the serial thread. Only the reply to the running order is applied: cases go in force, fetch
 * times are noted, settings are saved, and then a waiting refresh is sent. The running order and
 * the pending reason have no lock, so the methods that touch them belong on that same thread.
 */
#include "remoteconfig/sdk/update/RemoteConfigUpdateMgr.h"

namespace remoteconfig {
namespace {

/// A negative sample random switches sampling by ratios off.
constexpr double kNoSampleRandom = -1;

}  // namespace

void RemoteConfigUpdateMgr::RefreshConfig(RequestReason reason) {
  if (!IsMeetRequestCondition(reason)) return;
  if (runningConfigFetchInfo_) {
    // Only the latest reason is kept. It matters later, since TIMER narrows the order to lifetime
    // topics.
    pendingRequestReason_ = reason;
  } else {
    FetchInner(reason);
  }
}

void RemoteConfigUpdateMgr::CancelAll() {
  // The request itself is not stopped; its reply no longer matches the running order and is
  // ignored.
  runningConfigFetchInfo_.reset();
  pendingRequestReason_.reset();
}

bool RemoteConfigUpdateMgr::IsMeetRequestCondition(RequestReason reason) {
  using enum RequestReason;
  if (user_.Consent() != GdprConsentStatus::GRANTED) return false;
  // Outside a session only the first start and the timer may download, and neither is subject to a
  // rate limit.
  if (!session_.SessionStarted()) return reason == FIRST_INIT || reason == TIMER;
  switch (reason) {
    case CUSTOM_AUDIENCE_CHANGE_FORCE_REFRESH:
      return PassRateLimit(settings::CustomAudienceChangedTriggerTime, appMeta_.CustomAudienceChangedGetInterval());
    case CONNECTIVITY_STATUS_CHANGE:
      return PassRateLimit(settings::ConnectivityChangedTriggerTime, appMeta_.ConnectivityChangedGetInterval());
    default:
      return true;
  }
}

bool RemoteConfigUpdateMgr::PassRateLimit(Setting<DateTime> lastTrigger, TimeSpan interval) {
  const DateTime now = DateTime::UtcNow();
  // A trigger without a stored time passes. With an interval of 10 minutes and a last trigger at
  // 12:00, 12:09 is refused and leaves the stored time alone, while 12:10 passes.
  if (const auto last = settings_.Get(lastTrigger); last && now - *last < interval) return false;
  // The time is stored as soon as the request passes, even if it then has to wait or finds nothing
  // to download.
  settings_.Put(lastTrigger, now).Apply();
  return true;
}

bool RemoteConfigUpdateMgr::IsNeedToUpdate(TopicType type, const TopicUpdateInfo* info) const {
  if (type == TopicType::UNSUPPORTED_TYPE) return false;
  if (!info) return true;
  const TimeSpan age = DateTime::UtcNow() - info->lastFetchSuccessTime;
  // A new day is a later calendar date, not a span of 24 hours.
  const bool isNewDay = DateTime::Today() > info->lastFetchSuccessTime.Date();
  // While a topic is marked as default, most kinds are due at once; RTOT_POPUP and LOCAL_LIFE_TIME
  // go by time alone. An age equal to its interval is not yet due.
  switch (type) {
    case TopicType::RTOT_POPUP:
      return age > appMeta_.RtotPopupGetInterval();
    case TopicType::ONE_TIME:
      return info->isDefault || age > appMeta_.OneTimeGetInterval();
    case TopicType::OBJECTS:
      return info->isDefault || age > appMeta_.ObjectsGetInterval();
    case TopicType::LOCAL_LIFE_TIME:
      return isNewDay;
    default:
      return info->isDefault || isNewDay;
  }
}

std::vector<ToDownloadTopic> RemoteConfigUpdateMgr::GetToDownloadTopics(bool lifeTimeOnly) const {
  std::vector<ToDownloadTopic> due;
  for (const auto& meta : topicMetas_.All()) {
    // The stream for objects takes only OBJECTS topics and any other stream takes the rest, so no
    // topic is asked for by both.
    if ((meta->topicType == TopicType::OBJECTS) != (stream_ == Stream::Objects)) continue;
    if (lifeTimeOnly && !LifeTimeKind(meta->topicType)) continue;
    const auto info = updateInfos_.Get(meta->topicId);
    if (!IsNeedToUpdate(meta->topicType, info.get())) continue;
    // An empty case id stands for a topic that was never fetched or whose case was expired.
    due.push_back({meta->topicId, meta->isSpMultiLan.value_or(false), info ? info->caseId : ""});
  }
  return due;
}

bool RemoteConfigUpdateMgr::HasUnsentCustomProperties() const {
  const UserProperty known = settings_.Get(settings::LastServiceSideUserProperty).value_or(UserProperty{});
  return settings_.Get(settings::CustomUserProperties) != known.customUserProperties;
}

void RemoteConfigUpdateMgr::FetchInner(RequestReason reason) {
  // A refresh that stops here is not kept for later; another occasion has to start it again.
  if (!platform_.Facts().networkConnected || !network_.HasServer()) return;
  const auto order = std::make_shared<const ConfigFetchInfo>(
      ConfigFetchInfo{GetToDownloadTopics(reason == RequestReason::TIMER), user_.UserPropertyForNetworkRequest(true)});
  // Changed custom properties are worth a request even when no topic is due.
  if (order->toDownloadTopics.empty() && !HasUnsentCustomProperties()) return;

  const auto onComplete = [this, order](const NetworkResponseMeta&, std::optional<RemoteConfig> config) {
    ThreadSwitcher::RunOnSerialThread([this, order, config = std::move(config)] { OnFetchComplete(order, config); });
  };
  network_.GetRemoteConfig(order->toDownloadTopics, order->userProperty.toSend, onComplete);
  runningConfigFetchInfo_ = order;
}

void RemoteConfigUpdateMgr::OnFetchComplete(const std::shared_ptr<const ConfigFetchInfo>& order,
                                            const std::optional<RemoteConfig>& config) {
  // Orders are compared by pointer, so a late reply to a cancelled order is told apart from a
  // newer order with the same contents.
  if (order != runningConfigFetchInfo_) return;
  runningConfigFetchInfo_.reset();
  const auto pending = std::exchange(pendingRequestReason_, std::nullopt);
  // A failed download changes no fetch time, so its topics remain due.
  if (config) OnDownloadSuccess(*order, *config);
  // The waiting refresh goes last so that its order is built from the new fetch times. It passed
  // the conditions when it was requested and does not use up its rate limit again.
  if (pending) FetchInner(*pending);
}

void RemoteConfigUpdateMgr::OnDownloadSuccess(const ConfigFetchInfo& order, const RemoteConfig& config) {
  // The inner call runs first: the cases go in force, and those that were accepted decide which
  // topics are noted as served.
  UpdateFetchData(order, UpdateHelmConfigFromRemote(config.topics));
  // The server's time comes as local wall-clock time, so the offset holds the zone's too. The wire format takes it out.
  if (config.serverTimestamp) {
    settings_.Put(settings::ServerTimeMillisOffset, *config.serverTimestamp - DateTime::UtcNow()).Apply();
  }
  // This must follow the update of the cases, which relies on the user still being new to find the
  // local tests that have ended.
  if (user_.IsNewInitialUser(stream_)) {
    Services().Publish({.sampleStatus = config.sampleStatus});
    user_.SetIsNotNewInitialUser(stream_);
    events_.OnInitComplete(stream_);
  }
  settings_.Put(settings::LastRequestSucceedTime, DateTime::UtcNow())
      .Put(settings::SampleRandom, kNoSampleRandom)
      .Put(settings::LastServiceSideUserProperty, order.userProperty.latestServiceSideUserProperty)
      .Apply();
}

std::vector<TopicCase> RemoteConfigUpdateMgr::UpdateHelmConfigFromRemote(const std::vector<Topic>& topics) {
  KeyedList<TopicCase, &TopicCase::topicId> served;
  for (const Topic& topic : topics) {
    const auto meta = topicMetas_.Get(topic.topicId);
    // A topic without a stored meta is dropped, which also lets LocalTestsEndedBy use the meta of
    // each served case without a null check.
    if (!meta) continue;
    const bool bothMultiLanguage = meta->isSpMultiLan.value_or(false) && appMeta_.SupportMultiLanguages();
    if (auto topicCase = ConstructTopicCase(topic, false, bothMultiLanguage)) served.Put(std::move(*topicCase));
  }
  // The comparison needs the locally assigned cases, so it has to come before Publish puts the
  // served ones in their place.
  if (user_.IsNewInitialUser(stream_)) events_.ProcessFixEventCase(LocalTestsEndedBy(served.Items()));
  Services().Publish({.topicCases = served.Items()});
  return served.Items();
}

/// A rule case served in place of a locally assigned one means that the test was over before this user came.
CaseIdChanges RemoteConfigUpdateMgr::LocalTestsEndedBy(const std::vector<TopicCase>& served) const {
  CaseIdChanges changes;
  for (const TopicCase& topicCase : served) {
    const bool isLocal = topicMetas_.Get(topicCase.topicId)->topicType == TopicType::LOCAL_LIFE_TIME;
    if (!isLocal || !alias_.IsRule(topicCase.caseId)) continue;
    const auto assigned = topics_.Cases().GetRemoteAvailableTopicCase(topicCase.topicId);
    // Each pair holds the assigned test case first and the rule case that replaces it second.
    if (assigned && alias_.IsTestCase(assigned->caseId)) changes.emplace_back(assigned->caseId, topicCase.caseId);
  }
  return changes;
}

/// Every topic that was asked for counts as fetched, whether or not the reply brought a case for it.
void RemoteConfigUpdateMgr::UpdateFetchData(const ConfigFetchInfo& order, const std::vector<TopicCase>& served) {
  std::vector<TopicUpdateInfo> infos;
  for (const ToDownloadTopic& asked : order.toDownloadTopics) {
    const auto stored = updateInfos_.Get(asked.topicId);
    TopicUpdateInfo& info = infos.emplace_back(stored ? *stored : TopicUpdateInfo{.topicId = asked.topicId});
    info.lastFetchSuccessTime = DateTime::UtcNow();
    // A topic without a served case keeps its earlier case id and default mark; only its fetch
    // time moves.
    if (const auto topicCase = std::ranges::find(served, asked.topicId, &TopicCase::topicId);
        topicCase != served.end()) {
      info.isDefault = false;
      info.caseId = topicCase->caseId;
    }
  }
  updateInfos_.Replace(std::move(infos));
}

}  // namespace remoteconfig
