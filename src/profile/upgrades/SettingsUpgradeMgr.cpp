#include "profile/upgrades/SettingsUpgradeMgr.h"

#include "economy/bag/BagManager.h"
#include "platform/Prefs.h"
#include "save/DAds.h"
#include "save/SettingsX.h"
#include "services/device/Devices.h"
#include "services/device/PlayerInfo.h"

namespace {

/// The version that moved the item counts into the bag.
constexpr int kBagVersion = 1650;
constexpr std::string_view kItemsMigrated = "HasMigrated";

/// The version that moved the waterfall's eCPM pools into the ad record.
constexpr int kWaterfallV1Version = 1990;
constexpr std::string_view kWaterfallMigrated = "waterfall_v1_migrate_key";

/// Where an item was kept before the bag. Each also had a second counter, named after its id.
struct OldItem {
  int id;
  const char* addedFlag;
  const char* counter;
};

constexpr OldItem kOldItems[] = {
    {ItemId::Coin, "game_assets__first_coin_added", "game_assets__coin"},
    {ItemId::Flower, nullptr, "game_assets__ticket"},
    {ItemId::Inspiration, nullptr, "DColorByWord__InspirationPointCount"},
    {ItemId::Diamond, "game_assets__FirstDiamondAdded", "game_assets__diamond"},
    {ItemId::Magnifier, "game_assets__HINT_1_added", "game_assets__hintHINT_1"},
    {ItemId::Compass, "game_assets__HINT_2_added", "game_assets__hintHINT_2"},
    {ItemId::Rocket, "game_assets__HINT_3_added", "game_assets__hintHINT_3"},
    {ItemId::PaperPlane, "game_assets__HINT_4_added", "game_assets__hintHINT_4"},
};

bool UpdatedAcross(int versionCode) {
  return PlayerInfo::Instance().FirstVersionCode() < versionCode && AppInfo::VersionCode() >= versionCode;
}

void TryMigrate163ItemData() {
  BagManager& bag = BagManager::Instance();
  if (!UpdatedAcross(kBagVersion) || bag.GetData(kItemsMigrated, false)) return;

  // Marked first: a migration that stops halfway must not grant anything twice.
  bag.SaveData(kItemsMigrated, true);
  for (const OldItem& item : kOldItems) {
    if (item.addedFlag && SettingsX::GetBool(item.addedFlag)) bag.TryMarkAsAddedItem(item.id);
    for (const std::string& counter : {std::string(item.counter), fmt::format("game_assets__item{}", item.id)}) {
      if (const int count = Prefs::GetInt(counter); count > 0) bag.AddItem(item.id, count, false);
    }
  }
}

void MigratePool(std::string_view poolKey, EcpmHistory& history) {
  if (!Prefs::HasKey(poolKey)) return;
  const Json pool = ParseJson(Prefs::GetString(poolKey)).value_or(Json());
  history.Assign(JsonAs<std::vector<float>>(pool).value_or(std::vector<float>()));
}

void TryMigrage1990WaterfallData() {
  if (!UpdatedAcross(kWaterfallV1Version) || Prefs::HasKey(kWaterfallMigrated)) return;
  MigratePool("DWaterfall_RewardEcpmPool", DAds::Instance().RewardEcpm);
  MigratePool("DWaterfall_InterstitialEcpmPool", DAds::Instance().InterEcpm);
  Prefs::SetString(kWaterfallMigrated, kWaterfallMigrated);
}

}  // namespace

void SettingsUpgradeMgr::UpgradeData() {
  TryMigrate163ItemData();
  TryMigrage1990WaterfallData();
}
