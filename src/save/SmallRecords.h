#pragma once

#include <string>
#include <vector>

#include "core/Singleton.h"
#include "save/SaveRecord.h"

/// The home page's record.
class DHome : public Singleton<DHome>, SaveRecord {
 public:
  DHome() : SaveRecord("dhome") {}

  STORED_VALUE(int, LastExp, "last_exp");
};

/// The items of the older typed inventory, each as a JSON object text.
class DInventory : public Singleton<DInventory>, SaveRecord {
 public:
  DInventory() : SaveRecord("game_inventory") {}

  STORED_ACCESSORS(std::vector<std::string>, GetInventoryData, SetInventoryData, "inventory_data");
};

/// Two rotation angles in degrees. A full turn or more is stored as 0.
class DMileageDate : public Singleton<DMileageDate>, SaveRecord {
 public:
  DMileageDate() : SaveRecord("DMileageDate") {}

  float LastAngleZ() const { return Read<float>("LastAngle"); }
  void SetLastAngleZ(float angle) { WriteAngle("LastAngle", angle); }
  float LastAngleZV2() const { return Read<float>("LastAngleV2"); }
  void SetLastAngleZV2(float angle) { WriteAngle("LastAngleV2", angle); }

 private:
  void WriteAngle(std::string_view key, float angle) { Write<float>(key, angle >= 360 ? 0 : angle); }
};

/// The remote-config test groups that the player has been put in.
class DQvTestGroupInfo : public Singleton<DQvTestGroupInfo>, SaveRecord {
 public:
  DQvTestGroupInfo() : SaveRecord("qvTestGroupInfo") {}

  STORED_VALUE(std::string, QvCartoonUI, "QvCartoonUI");
};
