/*
 * Each local lifetime topic that has test sets and no stored local case gets one drawn case. The
 * draws are gathered first, then published, noted for later downloads, stored on the database
 * thread and reported on the serial thread.
 */
#include "remoteconfig/sdk/update/LocalTestCaseUpdater.h"

#include "remoteconfig/sdk/update/LocalTestCaseFactory.h"

namespace remoteconfig {

void LocalTestCaseUpdater::Update() {
  const LocalTestCaseFactory factory(alias_.Alias(), user_.CurrentProperty());
  // A launch also looks like the first when the settings were lost; the device then stays in the cases that it has.
  const std::vector<TopicCase> earlier = localCases_.All();

  std::vector<TopicCase> assigned;
  std::vector<TopicUpdateInfo> infos;
  for (const Topic& topic : shipped_.topics) {
    const auto* testSets = shipped_.localTestSets.topicIdToTopicTestSetsMap.Find(topic.topicId);
    if (topic.topicType != TopicType::LOCAL_LIFE_TIME || !testSets) continue;
    if (std::ranges::find(earlier, topic.topicId, &TopicCase::topicId) != earlier.end()) continue;
    const Topic* chosen =
        platform_.Facts().debugging ? factory.GetTestCaseInDebug(*testSets) : factory.GetTestCaseInRelease(*testSets);
    // No test set admitted the device, so the topic is left as it was.
    if (!chosen) continue;
    assigned.push_back({topic.topicId, chosen->caseId, CaseType::AB_TEST, "", chosen->topicXs});
    // The case id noted here is the one that the next download order sends for this topic.
    infos.push_back({topic.topicId, DateTime(), false, chosen->caseId});
  }
  if (assigned.empty()) return;

  Services().Publish({.topicCases = assigned});
  updateInfos_.Replace(std::move(infos));
  // Both tasks copy the cases and capture services instead of this object, which may be gone
  // before they run.
  ThreadSwitcher::RunOnDBThread([&localCases = localCases_, assigned] { localCases.Replace(assigned); });
  ThreadSwitcher::RunOnSerialThread([&events = events_, assigned, name = alias_.Alias().eventTestSent] {
    for (const TopicCase& topicCase : assigned) events.LogEvent(QvEvent::TopicEvent(topicCase.topicId, name));
  });
}

}  // namespace remoteconfig
