#pragma once

#include <functional>
#include <optional>
#include <typeindex>
#include <vector>

#include "platform/Clock.h"

class MainPlayGround;

/// What a timed feature adds to the screen of normal levels, stage by stage, and to the play of those levels. Each
/// screen hook is given the screen; the features' hooks are called in the order of their names.
struct LevelScreenHooks {
  /// Adds the feature's views as the screen is built, once: to its bar (`MenuNode()`), beside the spelt word
  /// (`GetSpeltDisplay()`, `Combo()`), around the wheel (`Places()`) or over the grid.
  std::function<void(MainPlayGround& screen)> Build;
  /// The screen comes into view, for a level or back from another screen; `screen.WhileEnabled()` owns what it starts.
  std::function<void(MainPlayGround& screen)> Show;
  /// The screen goes out of view.
  std::function<void(MainPlayGround& screen)> Hide;
  /// The level's wheel and grid are ready and its pop-ups are next: how long they should wait for what the feature
  /// shows now.
  std::function<platform::Seconds(MainPlayGround& screen)> Ready;
  /// What the level's title opens, once the player has finished a level group.
  std::optional<std::type_index> TitlePanel;
  /// A won level finished a level group, after the win has been booked and reported.
  std::function<void()> GroupWon;

  /// Every feature's, in the order of their names.
  static std::vector<const LevelScreenHooks*> All();
  /// Calls a hook of every feature that has it.
  template <class Hook, class... Args>
  static void CallEach(Hook LevelScreenHooks::*hook, Args&&... args) {
    for (const LevelScreenHooks* hooks : All())
      if (hooks->*hook) (hooks->*hook)(args...);
  }
};
