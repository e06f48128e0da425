/*
 * Turns a scene's rule text into triggers and announces a trigger once every item it names is
 * complete. `Parse` builds the list; `TryTrigger` is then asked with an item's id and looks up the
 * current state of the whole group in `DecorationManager`.
 */
#include "home/decoration/SceneEventTrigger.h"

#include <charconv>

#include "core/EventCenter.h"
#include "home/decoration/DecorationManager.h"
#include "platform/Text.h"

bool SceneEventTrigger::TryTrigger(int itemId) const {
  if (std::ranges::find(ItemIds, itemId) == ItemIds.end()) return false;
  const DecorationManager& manager = DecorationManager::Instance();
  const bool allFixed = std::ranges::all_of(ItemIds, [&](int id) {
    const StoryItem* item = manager.GetItem(id);
    // An id that the manager does not know counts as not complete and holds the whole rule back.
    return item && item->IsComplete();
  });
  if (!allFixed) return false;
  EventCenter::Send(EventObj{DecorationEvent::OnItemCompleteTrigger, TriggerType, Params});
  return true;
}

std::vector<SceneEventTrigger> SceneEventTrigger::Parse(std::string_view text) {
  std::vector<SceneEventTrigger> triggers;
  if (text.empty()) return triggers;
  for (const std::string& piece : Text::Split(text, ';')) {
    const std::vector<std::string> halves = Text::Split(piece, '|');
    SceneEventTrigger trigger;
    bool good = halves.size() >= 2 && !halves[1].empty();
    for (const std::string& id : good ? Text::Split(halves[0], ',') : std::vector<std::string>{}) {
      int value = 0;
      const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), value);
      // The number must use up the whole piece: "12x" yields 12 but stops at the x, so the entry
      // is refused.
      if (error != std::errc() || end != id.data() + id.size()) good = false;
      trigger.ItemIds.push_back(value);
    }
    if (!good) {
      DecorationTool::Log("the trigger \"{0}\" cannot be read; the rest of \"{1}\" is ignored", piece, text);
      break;
    }
    std::vector<std::string> words = Text::Split(halves[1], ',');
    // "T,greet,left" gives the type "T" and the parameters "greet" and "left".
    trigger.TriggerType = words.front();
    trigger.Params.assign(words.begin() + 1, words.end());
    triggers.push_back(std::move(trigger));
  }
  return triggers;
}
