#include "remoteconfig/sdk/update/LocalConfigUpdateMgr.h"

#include "remoteconfig/sdk/update/LocalTestCaseFactory.h"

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
  for (const std::string& name : shipped.appEvents) metas.Put({name, lastingTopicIds, false});
  for (const std::string& name : shipped.otherAppEvents) metas.Put({name, {}, true});

  std::vector<AppEventMeta> named = metas.Items();
  std::erase_if(named, [](const AppEventMeta& meta) { return meta.eventName.empty(); });
  return named;
}

}  // namespace

void LocalConfigUpdateMgr::Update() {
  const bool firstLaunch = settings_.Get(settings::LastAppVersion).value_or(0) == 0;
  if (!firstLaunch && !IsVersionChanged() && !AreStoresIncomplete()) return;
  const LocalConfig shipped = localConfig_.GetLocalConfig();
  UpgradeTopics(shipped);
  if (firstLaunch) AssignLocalTestCases(shipped);
}

bool LocalConfigUpdateMgr::IsVersionChanged() const {
  const PlatformFacts& facts = platform_.Facts();
  if (facts.platform == "iOS") return settings_.Get(settings::LastAppVersionName) != facts.appVersionName;
  return settings_.Get(settings::LastAppVersion) != facts.appVersionCode;
}

/// After damage to the database, the shipped values would otherwise be missing until the next version.
bool LocalConfigUpdateMgr::AreStoresIncomplete() const {
  const auto metas = topicMetas_.All();
  return metas.empty() ||
         std::ranges::any_of(metas, [&](const auto& meta) { return !topics_.Cases().GetTopicCase(meta->topicId); });
}

void LocalConfigUpdateMgr::UpgradeTopics(const LocalConfig& shipped) {
  Config metas{
      .appEventMetas = GetAppEventMetas(shipped),
      .toArchiveTopicIds = GetToArchiveTopicIds(shipped),
      .appMetaConfig = shipped.appMeta,
      .userPropertyConfig =
          UserPropertyConfig{shipped.customAudiencePropertyMetas, shipped.jsonId, shipped.qvId.value_or(0)},
  };
  Config cases;
  Names multiLanguageTopicIds;
  for (const Topic& topic : shipped.topics) {
    metas.topicMetas.push_back({topic.topicId, topic.topicType, "", topic.isSpMultiLan, topic.topicParams});
    metas.topicEventMetas.push_back({topic.topicId, topic.events});
    const bool bothMultiLanguage = topic.isSpMultiLan && shipped.appMeta && shipped.appMeta->isSpMultiLan;
    if (bothMultiLanguage) multiLanguageTopicIds.push_back(topic.topicId);
    if (auto topicCase = ConstructTopicCase(topic, true, bothMultiLanguage))
      cases.topicCases.push_back(std::move(*topicCase));
  }

  ThreadSwitcher::RunOnSerialThread(
      [&topics = topics_, multiLanguageTopicIds] { topics.UpdateExpiredData(multiLanguageTopicIds); });
  StoreUpdateInfosOfNewTopics(shipped);
  Services().Publish(metas);
  Services().Publish(cases);
}

Names LocalConfigUpdateMgr::GetToArchiveTopicIds(const LocalConfig& shipped) const {
  Names topicIds;
  if (shipped.topics.empty()) return topicIds;
  for (const auto& meta : topicMetas_.All()) {
    const bool isShipped = std::ranges::find(shipped.topics, meta->topicId, &Topic::topicId) != shipped.topics.end();
    if (!isShipped) topicIds.push_back(meta->topicId);
  }
  return topicIds;
}

void LocalConfigUpdateMgr::StoreUpdateInfosOfNewTopics(const LocalConfig& shipped) {
  std::vector<TopicUpdateInfo> infos;
  for (const Topic& topic : shipped.topics) {
    if (!topicMetas_.Get(topic.topicId)) infos.push_back({topic.topicId, DateTime(), true, topic.caseId});
  }
  updateInfos_.Replace(std::move(infos));
}

void LocalConfigUpdateMgr::AssignLocalTestCases(const LocalConfig& shipped) {
  const LocalTestCaseFactory factory(alias_.Alias(), user_.CurrentProperty());
  // A launch also looks like the first when the settings were lost; the device then stays in the cases that it has.
  const std::vector<TopicCase> earlier = localCases_.All();

  std::vector<TopicCase> assigned;
  std::vector<TopicUpdateInfo> infos;
  for (const Topic& topic : shipped.topics) {
    const auto* testSets = shipped.localTestSets.topicIdToTopicTestSetsMap.Find(topic.topicId);
    if (topic.topicType != TopicType::LOCAL_LIFE_TIME || !testSets) continue;
    if (std::ranges::find(earlier, topic.topicId, &TopicCase::topicId) != earlier.end()) continue;
    const Topic* chosen =
        platform_.Facts().debugging ? factory.GetTestCaseInDebug(*testSets) : factory.GetTestCaseInRelease(*testSets);
    if (!chosen) continue;
    assigned.push_back({topic.topicId, chosen->caseId, CaseType::AB_TEST, "", chosen->topicXs});
    infos.push_back({topic.topicId, DateTime(), false, chosen->caseId});
  }
  if (assigned.empty()) return;

  Services().Publish({.topicCases = assigned});
  updateInfos_.Replace(std::move(infos));
  ThreadSwitcher::RunOnDBThread([&localCases = localCases_, assigned] { localCases.Replace(assigned); });
  ThreadSwitcher::RunOnSerialThread([&events = events_, assigned, name = alias_.Alias().eventTestSent] {
    for (const TopicCase& topicCase : assigned) events.LogEvent(QvEvent::TopicEvent(topicCase.topicId, name));
  });
}

}  // namespace remoteconfig
