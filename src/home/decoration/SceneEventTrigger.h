#pragma once

#include <string>
#include <vector>

/// The visual events of a decoration scene on the bus. `SceneShow` and `SceneFinish` carry the scene id (-1 for none),
/// `ItemShow`, `ItemFix` and `ItemProgressBarArrived` the item id.
enum class StoryVisualEvent {
  SceneShow = 0,
  ItemShow = 1,
  ItemClick = 2,
  ItemFinish = 3,
  ItemFix = 4,
  ItemProgressBarArrived = 5,
  SceneFinish = 6,
  LeaveStory = 7,
};

/// A rule of a scene's row: when all these items are fixed, announce this trigger with these parameters.
struct SceneEventTrigger {
  static constexpr std::string_view Talk = "T";
  static constexpr std::string_view Animation = "A";

  std::string TriggerType;
  std::vector<int> ItemIds;
  std::vector<std::string> Params;

  /// Sends `DecorationEvent::OnItemCompleteTrigger` when `itemId` is one of its items and all of them are complete.
  bool TryTrigger(int itemId) const;

  /// "101,102|T,greet,left;103|A,wave". Parsing stops at the first bad entry, keeping those before.
  static std::vector<SceneEventTrigger> Parse(std::string_view text);
};
