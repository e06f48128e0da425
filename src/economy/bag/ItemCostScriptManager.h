#pragma once

#include <map>
#include <memory>

#include "core/Singleton.h"

struct EventObj;

namespace ItemCostScriptId {
inline constexpr int AirShipItem = 1001;
}  // namespace ItemCostScriptId

/// What spending an item sets off.
class IItemCostScript {
 public:
  virtual ~IItemCostScript() = default;

  virtual int ScriptId() const = 0;
  virtual void Execute(int itemId, int costNum) = 0;
};

/// Runs the script that the table "item_cost_script" names for an item whenever the bag announces that it was spent.
class ItemCostScriptManager : public Singleton<ItemCostScriptManager> {
 public:
  /// Once, at start-up, after the bag.
  void Init();
  /// The first script of an id stays.
  void AddScript(std::unique_ptr<IItemCostScript> script);

 private:
  void OnItemNumChange(const EventObj& event);

  std::map<int, std::unique_ptr<IItemCostScript>> scriptPool_;
};
