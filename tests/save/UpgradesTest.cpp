#include <gmock/gmock.h>

#include "config/ConfigChapterList.h"
#include "config/GameSettingManager.h"
#include "economy/bag/BagManager.h"
#include "platform/Prefs.h"
#include "profile/upgrades/LevelGroupBugFix.h"
#include "profile/upgrades/SettingsUpgradeMgr.h"
#include "save/DAds.h"
#include "save/DPlayData.h"
#include "services/device/PlayerInfo.h"
#include "support/RealTables.h"

using testing::ElementsAre;

namespace {

void SeedOldSaves() {
  Prefs::SetInt("game_assets__coin", 120);
  Prefs::SetInt("game_assets__item1", 5);
  Prefs::SetInt("game_assets__hintHINT_2", 3);
  Prefs::SetInt("game_assets__HINT_3_added", 1);
  Prefs::SetString("DWaterfall_RewardEcpmPool", "[1.5,2.5]");
  Prefs::SetString("DWaterfall_InterstitialEcpmPool", "not json");
}

/// Puts the player at a position as an old version saved it.
DPlayData& PlayerAt(int group, int level) {
  DPlayData& play = DPlayData::Instance();
  play.SetCompletedLevelGroupCount(group);
  play.SetCurrentLevelGroupLevel(level);
  play.UpdateLevelInfo(false);
  return play;
}

int LevelInOldGroups(int group, int level) {
  for (int i = 0; i < group; ++i) level += DataChapter_Check156::Get(i)->level;
  return level;
}

}  // namespace

TEST(SaveUpgrades, OldCountersAndPoolsMoveOnce) {
  SeedOldSaves();
  Prefs::SetInt("Player__first_version_code", 1600);
  DAds& ads = DAds::Instance();
  ads.RecordWaterfallInterEcpm(9);

  SettingsUpgradeMgr::UpgradeData();
  ads.RecordWaterfallRewardEcpm(4);
  SettingsUpgradeMgr::UpgradeData();

  LoadRealTables();
  BagManager& bag = BagManager::Instance();
  bag.Init();
  EXPECT_EQ(bag.GetItemNum(ItemId::Coin), 125);
  EXPECT_EQ(bag.GetItemNum(30104), 3);
  EXPECT_TRUE(bag.GetItemAdded(30103));
  EXPECT_EQ(Prefs::GetInt("game_assets__coin"), 120);
  EXPECT_THAT(ads.RecentRewardEcpmInfo(9), ElementsAre(4, 2.5f, 1.5f));
  EXPECT_THAT(ads.RecentInterEcpmInfo(9), ElementsAre());
}

TEST(SaveUpgrades, ANewInstallationIsLeftAlone) {
  SeedOldSaves();
  PlayerInfo::Instance().Login();
  const auto keys = Prefs::Keys();
  SettingsUpgradeMgr::UpgradeData();
  EXPECT_EQ(Prefs::Keys(), keys);
}

TEST(LevelGroupBugFix, MapsOldPositionsToTheSameLevel) {
  AddRows("chapter_check156", R"([{"id": 2, "level": 20}, {"id": 0, "level": 10}, {"id": 1, "level": 10}])");
  AddRows("levelgroup", R"([{"id": "1"}, {"id": "2"}, {"id": "3"}])");
  AddRows("chapter", R"([{"id": "1", "level_groups": [1, 2, 3]}])");
  AddRows("chapter_list", R"([{"id": "1", "chapter": "1", "level_num": 15}])");

  using Position = LevelGroupBugFix::Position;
  const std::pair<Position, Position> cases[] = {
      {{0, 7}, {0, 7}}, {{1, 5}, {0, 15}}, {{1, 6}, {1, 1}}, {{2, 25}, {2, 10}}, {{4, 6}, {4, 6}},
  };
  for (const auto& [old, current] : cases) EXPECT_EQ(LevelGroupBugFix::GetLevelData(old.group, old.level), current);
}

TEST(LevelGroupBugFix, RepairsOnlyAnOldVersionsPositionAndOnlyOnce) {
  LoadRealTables();
  LevelGroupBugFix& fix = LevelGroupBugFix::Instance();
  const DPlayData& play = PlayerAt(8, 3);
  ASSERT_LE(play.TopLevel(), GameSettingManager::Instance().MaxLevelCount());

  Prefs::SetString("app_first_version", "1.6.0");
  fix.TryFixLocalLevelGroupData("1.5.0");
  Prefs::SetString("app_first_version", "1.4.0");
  fix.TryFixLocalLevelGroupData("1.6.2");
  fix.TryFixLocalLevelGroupData("1.5.7");
  EXPECT_FALSE(fix.IsInitFixedLevelGroupBug());

  fix.TryFixLocalLevelGroupData("1.5.0");
  EXPECT_EQ(play.TopLevel(), LevelInOldGroups(8, 3));
  PlayerAt(8, 3);
  fix.TryFixLocalLevelGroupData("1.5.0");
  EXPECT_EQ(play.CompletedLevelGroupCount(), 8);
  EXPECT_TRUE(fix.TryFixFBLevelGroup(30, 1));
  EXPECT_FALSE(fix.TryFixFBLevelGroup(30, 1));
}

TEST(LevelGroupBugFix, ASignInTakesOverAPositionPastTheOldLevelCount) {
  LoadRealTables();
  Json settings = Json::parse(ShippedSettings());
  settings["config"]["level"]["maxLevelCount"] = 50;
  GameSettingManager::Instance().InitGameSettingData(settings.dump());
  const DPlayData& play = PlayerAt(2, 1);
  EXPECT_TRUE(LevelGroupBugFix::Instance().TryFixFBLevelGroup(30, 2));
  EXPECT_EQ(play.TopLevel(), LevelInOldGroups(30, 2));
}
