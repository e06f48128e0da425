#include "remoteconfig/sdk/core/TopicCaseModelAgency.h"

namespace remoteconfig {
namespace {

TopicCase Merge(const TopicCase& inForce, const TopicCase& served) {
  TopicCase merged{
      .topicId = served.topicId, .caseId = served.caseId, .caseType = served.caseType, .keyToXMap = inForce.keyToXMap};
  for (const X& x : served.keyToXMap) merged.keyToXMap.Put(x);
  return merged;
}

}  // namespace

TopicCaseModelAgency::Pointer TopicCaseModelAgency::GetTopicCase(std::string_view topicId) const {
  const Pointer served = available_.Get(topicId);
  return served ? served : defaults_.Get(topicId);
}

void TopicCaseModelAgency::UpdateTopicCaseExpired(const Names& topicIds) {
  std::vector<TopicCase> expired = available_.Get(topicIds);
  for (TopicCase& topicCase : expired) topicCase.caseId.clear();
  available_.Replace(std::move(expired));
  unavailable_.Delete(topicIds);
}

void TopicCaseModelAgency::OnConfigUpdate(const Config& config) {
  for (auto* store : {&available_, &unavailable_, &defaults_}) store->Delete(config.toArchiveTopicIds);
  UpdateTopicCases(config.topicCases);
}

void TopicCaseModelAgency::UpdateTopicCases(const std::vector<TopicCase>& incoming) {
  std::vector<TopicCase> defaults, available, unavailable;
  for (const TopicCase& topicCase : incoming) {
    if (topicCase.isDefault) {
      defaults.push_back(topicCase);
    } else if (const Pointer inForce = GetTopicCase(topicCase.topicId)) {
      available.push_back(Merge(*inForce, topicCase));
    } else {
      (topicCase.IsAvailable() ? available : unavailable).push_back(topicCase);
    }
  }
  Names availableIds;
  for (const TopicCase& topicCase : available) availableIds.push_back(topicCase.topicId);

  defaults_.Replace(std::move(defaults));
  available_.Replace(std::move(available));
  unavailable_.Replace(std::move(unavailable));
  unavailable_.Delete(std::move(availableIds));
}

}  // namespace remoteconfig
