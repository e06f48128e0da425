#include "economy/bag/ItemCostScriptManager.h"

#include "config/tables/ItemTables.h"
#include "core/EventCenter.h"
#include "economy/bag/BagManager.h"
#include "platform/Log.h"

void ItemCostScriptManager::Init() {
  // The airship adds the script of its time items when it starts.
  EventCenter::AddListener(EventKeys::EventItemNumChange, this, &ItemCostScriptManager::OnItemNumChange);
}

void ItemCostScriptManager::AddScript(std::unique_ptr<IItemCostScript> script) {
  const int id = script->ScriptId();
  scriptPool_.try_emplace(id, std::move(script));
}

void ItemCostScriptManager::OnItemNumChange(const EventObj& event) {
  const auto* reason = event.Param3.If<ItemNumChangeReason>();
  if (!reason || *reason != ItemNumChangeReason::Cost) return;
  const int itemId = event.Param1.As<int>();
  const auto* row = DataItem_Cost_Script::Get(itemId);
  const auto script = row ? scriptPool_.find(row->script_id) : scriptPool_.end();
  if (script == scriptPool_.end()) return;
  // A failure must not keep the event from the counters that listen after us.
  Guarded("item cost script", [&] { script->second->Execute(itemId, event.Param2.As<int>()); });
}
