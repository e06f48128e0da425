#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/Prelude.h"
#include "engine/Audio.h"
#include "engine/scene/Node.h"
#include "home/decoration/SceneEventTrigger.h"

/// A sound that a scene plays at one of its visual events; `id` -1 takes any payload.
struct StoryAudioEventInfo {
  StoryVisualEvent playOnEvent = StoryVisualEvent::SceneShow;
  int id = -1;
  bool loop = false;
  Seconds delayTime{};
  std::string clip;
};

/// Plays the sounds of a scene's art at its visual events, while its node is switched on.
class StoryAudioEventTrigger : public Component {
 public:
  explicit StoryAudioEventTrigger(std::vector<StoryAudioEventInfo> infos) : infos_(std::move(infos)) {}

 protected:
  void Awake() override;
  void OnDisable() override { StopAll(); }
  void OnDestroy() override { StopAll(); }

 private:
  void StopAll();

  std::vector<StoryAudioEventInfo> infos_;
  std::vector<Playback> sources_;
  std::map<StoryVisualEvent, const StoryAudioEventInfo*> eventCache_;
};

/// A clip that a scene's art plays at one of its visual events: `animationName`, then `animationJointName` after it.
struct StorySpineEventInfo {
  StoryVisualEvent playOnEvent = StoryVisualEvent::SceneShow;
  int id = -1;
  Seconds delayTime{};
  bool loop = false;
  std::string animationName;
  bool JointLoop = false;
  std::string animationJointName;
};

/// Plays the clips of a node of a scene's art at its visual events, whether the node shows or not.
class StorySpineEventTrigger : public Component {
 public:
  explicit StorySpineEventTrigger(std::vector<StorySpineEventInfo> infos) : infos_(std::move(infos)) {}

 protected:
  void Awake() override;

 private:
  void Play(const StorySpineEventInfo& info);

  std::vector<StorySpineEventInfo> infos_;
  std::map<StoryVisualEvent, const StorySpineEventInfo*> eventCache_;
};
