#pragma once

#include <map>

#include "config/tables/Hint.h"
#include "config/topics/QvTopicData.h"

/// The remote values of the decoration story.
struct StoryTopics {
  QvTopicData QvCfgStory{"Story", "dungeon-8sig00iud", "qv_story"};
  TopicInt GetTopicStoryOpenLevel{QvCfgStory, "open_level", 0};
  TopicObject GetTopicStorySceneConfig{QvCfgStory, "scene_config"};
  TopicBool GetTopicLowDevicePlayVideo{QvCfgStory, "story_play", false};
  TopicBool GetTopicStoryMiniGame{QvCfgStory, "mini_game", true};
  TopicObject GetTopicStoryRewardConfig{QvCfgStory, "reward"};

  /// The order number of each scene.
  std::map<int, int> GetDecorationSceneOrder();
  /// The unlock condition of each scene.
  std::map<int, int> GetDecorationUnlockCondition();
  std::vector<RewardItem> GetSceneRewards(int sceneId) const;

 protected:
  // Each map is logged once after the start and once after each fetch.
  bool showSceneOrderLog_ = true;
  bool showUnlockConditionLog_ = true;
};
