#pragma once

#include "core/Singleton.h"

class StoryScene;

/// Fetches the resources of the scene in work and of the next ones before the player enters them, in the background.
class StoryResPreload : public Singleton<StoryResPreload> {
 public:
  static constexpr int MaxPreloadCount = 2;

  void Init();
  void RemoveListeners();
  void TryPreLoadStoryRes();
  /// The first scene in `Progress`.
  static StoryScene* CurrentScene();
};
