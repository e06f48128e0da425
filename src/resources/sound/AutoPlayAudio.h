#pragma once

#include "core/Prelude.h"
#include "engine/Audio.h"
#include "engine/scene/Node.h"

struct AutoPlayAudioInfo {
  /// A sound name.
  std::string clip;
  bool loop = false;
  Seconds delayTime{};
};

/// Plays its sounds each time its node is shown, and cuts them off when that is hidden.
class AutoPlayAudio : public Component {
 public:
  explicit AutoPlayAudio(std::vector<AutoPlayAudioInfo> infos) : infos_(std::move(infos)) {}

 private:
  void OnEnable() override;
  void OnDisable() override;

  std::vector<AutoPlayAudioInfo> infos_;
  std::vector<Playback> sources_;
};
