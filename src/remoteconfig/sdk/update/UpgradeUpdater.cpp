/*
 * Compares the shipped topics with the stored topic metas and publishes the outcome as two Config
 * objects, first the metas and then the cases. The topics to archive and the update infos of new
 * topics both rest on the stored metas, so both are worked out before anything is published.
 * Events are regrouped on the way, from lists for each topic into one entry for each event name.
 */
#include "remoteconfig/sdk/update/UpgradeUpdater.h"

namespace remoteconfig {
namespace {

void AddOnce(Names& names, const std::string& name) {
  if (std::ranges::find(names, name) == names.end()) names.push_back(name);
}

/// An event that a topic lists is reported for that topic; a global one for all life-time and one-day topics instead.
std::vector<AppEventMeta> GetAppEventMetas(const LocalConfig& shipped) {
  KeyedList<AppEventMeta, &AppEventMeta::eventName> metas;
  Names lastingTopicIds;
  for (const Topic& topic : shipped.topics) {
    if (topic.topicId.empty()) continue;
    if (topic.topicType == TopicType::ONE_DAY || LifeTimeKind(topic.topicType)) AddOnce(lastingTopicIds, topic.topicId);
    for (const std::string& name : topic.appEvents) {
      AppEventMeta meta = metas.Find(name) ? *metas.Find(name) : AppEventMeta{.eventName = name};
      AddOnce(meta.relatedTopicIds, topic.topicId);
      metas.Put(std::move(meta));
    }
  }
  // Global events go in after the topics' own, so a name in both lists takes the lasting topics.
  // With "buy" listed by topic A and globally, the entry [A] gives way to the lasting ids.
  for (const std::string& name : shipped.appEvents) metas.Put({name, lastingTopicIds, false});
  for (const std::string& name : shipped.otherAppEvents) metas.Put({name, {}, true});

  std::vector<AppEventMeta> named = metas.Items();
  std::erase_if(named, [](const AppEventMeta& meta) { return meta.eventName.empty(); });
  return named;
}

}  // namespace

void UpgradeUpdater::Update() {
  Config metas{
      .appEventMetas = GetAppEventMetas(shipped_),
      .toArchiveTopicIds = GetToArchiveTopicIds(),
      .appMetaConfig = shipped_.appMeta,
      .userPropertyConfig =
          UserPropertyConfig{shipped_.customAudiencePropertyMetas, shipped_.jsonId, shipped_.qvId.value_or(0)},
  };
  Config cases;
  Names multiLanguageTopicIds;
  for (const Topic& topic : shipped_.topics) {
    metas.topicMetas.push_back({topic.topicId, topic.topicType, "", topic.isSpMultiLan, topic.topicParams});
    metas.topicEventMetas.push_back({topic.topicId, topic.events});
    // Without an app meta no topic counts as multi-language, whatever its own flag says.
    const bool bothMultiLanguage = topic.isSpMultiLan && shipped_.appMeta && shipped_.appMeta->isSpMultiLan;
    if (bothMultiLanguage) multiLanguageTopicIds.push_back(topic.topicId);
    if (auto topicCase = ConstructTopicCase(topic, true, bothMultiLanguage))
      cases.topicCases.push_back(std::move(*topicCase));
  }

  // The ids are captured by copy, because the local list ends with this call while the task may
  // run later.
  ThreadSwitcher::RunOnSerialThread(
      [&topics = topics_, multiLanguageTopicIds] { topics.UpdateExpiredData(multiLanguageTopicIds); });
  StoreUpdateInfosOfNewTopics();
  Services().Publish(metas);
  Services().Publish(cases);
}

Names UpgradeUpdater::GetToArchiveTopicIds() const {
  Names topicIds;
  // With no shipped topics, the loop below would put every stored topic up for archiving.
  if (shipped_.topics.empty()) return topicIds;
  for (const auto& meta : topicMetas_.All()) {
    const bool isShipped = std::ranges::find(shipped_.topics, meta->topicId, &Topic::topicId) != shipped_.topics.end();
    if (!isShipped) topicIds.push_back(meta->topicId);
  }
  return topicIds;
}

void UpgradeUpdater::StoreUpdateInfosOfNewTopics() {
  std::vector<TopicUpdateInfo> infos;
  for (const Topic& topic : shipped_.topics) {
    // With A and B shipped and a meta stored for A, one info results, for B. Replace is called
    // even when the list is empty.
    if (!topicMetas_.Get(topic.topicId)) infos.push_back({topic.topicId, DateTime(), true, topic.caseId});
  }
  updateInfos_.Replace(std::move(infos));
}

}  // namespace remoteconfig
