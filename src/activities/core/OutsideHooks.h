#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Node;
}  // namespace engine

/// A number of a feature's that the player's profile shows, by the name of its cell there ("country").
struct ProfileCount {
  std::string Name;
  std::function<int()> Value;
};

/// What a feature adds to the game outside the activities and the level's screens: its start-up, its views on the
/// home page and the decoration screen, the collection page's card, the decoration's crowns and the profile's
/// numbers. Held by `ActivityFeature::Outside`; every member may be left out.
struct OutsideHooks {
  /// Hands a sequence back to the screen that began it; `then` runs once the screen has played its part.
  using HandOver = std::function<void(std::function<void()> then)>;

  /// Sets up the feature's managers at start-up. The game's own steps come in groups of slots 100 to 500 (the data
  /// and the economy, the pop-ups and open functions, the activity holders, the modes and the decoration, the
  /// profile); a feature's step runs after those of the slots below its own.
  int InitSlot = 0;
  std::function<void()> Init;
  /// A view just above the play button of the home page and of the decoration screen, which place it; refreshed each
  /// time either screen shows.
  std::function<engine::Node&(engine::Node& parent)> PlayMark;
  std::function<void(engine::Node& mark)> RefreshPlayMark;
  /// The home page's main page is enabled: opened, or back from a level.
  std::function<void()> HomeShown;
  /// The home page has stamped the level group's card as completed: the feature takes it over, and hands it back
  /// with `handOver`, after which the page lifts it away.
  std::function<void(const HandOver& handOver)> CardCompleted;
  /// The open function (`DFuncOpen`) of the collection page's card that the feature's `OpenCollection` opens.
  int CollectionFunc = 0;
  std::function<void()> OpenCollection;
  /// The crowns, the decoration's coin, that a won level of the journey grants.
  std::function<int(int level)> LevelCrowns;
  std::vector<ProfileCount> ProfileCounts;

  /// Every feature's, in the order of their names.
  static std::vector<const OutsideHooks*> All();
  /// Calls a hook of every feature that has it, in the order of their names.
  template <class Hook, class... Args>
  static void CallEach(Hook OutsideHooks::*hook, Args&&... args) {
    for (const OutsideHooks* outside : All())
      if (outside->*hook) (outside->*hook)(args...);
  }
  /// The crowns of a level, over every feature.
  static int CrownsOfLevel(int level);
  /// A profile number, over every feature; 0 when none declares it.
  static int ProfileCountOf(std::string_view name);
  /// What opens the collection card of that open function; null when no feature declares it.
  static const std::function<void()>* CollectionOpener(int func);
};
