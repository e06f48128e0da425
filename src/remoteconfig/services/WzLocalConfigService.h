#pragma once

#include "platform/JsonFwd.h"
#include "remoteconfig/sdk/base/HostServices.h"

namespace remoteconfig {

/// Reads the shipped configuration. In its cover words a "dungeon" is a topic, an "npc" a case, a "task" an event, a
/// "rewardbox" a test set and a "scene" its audiences.
class WzLocalConfigService final : public LocalConfigService {
 public:
  explicit WzLocalConfigService(std::string text, std::vector<Topic> presetCases = {})
      : text_(std::move(text)), presetCases_(std::move(presetCases)) {}

  /// An error within a section is logged and ends that section only.
  LocalConfig GetLocalConfig() const override;
  std::vector<Topic> GetPresetCases() const override { return presetCases_; }

  /// Reads a topic object, shipped or downloaded. Throws when it is malformed.
  static Topic GetTopic(std::string topicId, const platform::Json& topicJson);
  /// The same for an element of "dungeons", which names its own id.
  static Topic GetTopic(const platform::Json& topicJson);

 private:
  std::string text_;
  std::vector<Topic> presetCases_;
};

}  // namespace remoteconfig
