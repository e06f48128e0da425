/*
 * Reads the decoration story's scene maps and rewards from the remote JSON, and logs a scene map
 * only while its flag is set.
 */
#include "config/topics/features/StoryTopics.h"

#include <utility>

#include "config/topics/TopicJson.h"

namespace {

// The flag is cleared only after the map has been read, so a missing map returns empty and leaves
// the log line for the first call that finds one.
std::map<int, int> SceneMap(const TopicJson& scenes, bool& shouldLog, std::string_view label) {
  const auto map = scenes.As<std::map<int, int>>();
  if (!map) return {};
  if (std::exchange(shouldLog, false)) Logging::Debug("Decoration_Log   {}", label);
  return *map;
}

}  // namespace

std::map<int, int> StoryTopics::GetDecorationSceneOrder() {
  return SceneMap(TopicJson(GetTopicStorySceneConfig)["scene_order"], showSceneOrderLog_,
                  "QV   GetSceneOrder   sceneOrder: ");
}

std::map<int, int> StoryTopics::GetDecorationUnlockCondition() {
  return SceneMap(TopicJson(GetTopicStorySceneConfig)["unlock_condition"], showUnlockConditionLog_,
                  "QV   GetUnlockCondition   unlockCondition: ");
}

std::vector<RewardItem> StoryTopics::GetSceneRewards(int sceneId) const {
  const TopicJson rewards(GetTopicStoryRewardConfig);
  const TopicJson special = rewards["special"][sceneId];
  const auto parse = [](const Json& json) {
    return ConvertJson<std::vector<RewardItem>>(Json(Text::Split(ConvertJson<std::string>(json), ';')));
  };
  // A scene's own entry replaces the default rewards and is not added to them. Either one is a
  // text of items parted by ';', and an unreadable one gives no rewards.
  return (special ? special : rewards["default"]).Read(parse).value_or(std::vector<RewardItem>{});
}
