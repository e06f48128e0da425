/*
 * Checks how sprite paths turn into atlas addresses, how asynchronous loads depend on their owner,
 * and what the path lookups do with indexes outside their range. The mapping is tested as plain
 * text, while the loads need frames to run before their callbacks arrive.
 */
#include <gmock/gmock.h>

#include "activities/race/RankEnum.h"
#include "resources/GameDynamicRes.h"
#include "resources/WzResTool.h"
#include "support/Frames.h"

TEST(WzResTool, MapsSpritesIntoAtlases) {
  // In the first two paths the last slash splits off the sprite's name and the folders below
  // UIImage are joined with underscores. The last two stay as they are.
  const std::pair<const char*, const char*> cases[] = {
      {"UIImage/abtest/common_01/com_letter_pad_01", "UIImageAtlas/abtest_common_01[com_letter_pad_01]"},
      {"UIImage/home/", "UIImageAtlas/home[]"},
      {"UIImage/dynamic/combo_nopack/game_eff_01", "UIImage/dynamic/combo_nopack/game_eff_01"},
      {"Game/Background/paris_eiffel_tower", "Game/Background/paris_eiffel_tower"}};
  for (const auto& [path, address] : cases) EXPECT_EQ(WzResTool::GetSpritePath(path), address);
  EXPECT_THROW(WzResTool::GetSpritePath("UIImage"), std::invalid_argument);
  EXPECT_TRUE(WzResTool::GetSprite("UIImage/dynamic/item/itm_01"));
  EXPECT_FALSE(WzResTool::GetSprite("UIImage/dynamic/item/nothing"));
}

TEST(WzResTool, ALoadEndsWithItsOwner) {
  Owner kept, dropped;
  std::vector<bool> loaded;
  const auto note = [&](Sprite sprite) { loaded.push_back(sprite != nullptr); };
  WzResTool::LoadAssetAsync<Sprite>(&kept, GameDynamicRes::MainBgDefault, note);
  WzResTool::LoadAssetAsync<Sprite>(&dropped, GameDynamicRes::MainBgDefault, note);
  WzResTool::LoadAssetAsync<Sprite>(&kept, "", note);
  // Renewing the owner cancels its load without a callback, so only two results are noted: the
  // sprite and the null for the empty address.
  dropped.Renew();
  RunFrames(0.1s);
  EXPECT_THAT(loaded, testing::ElementsAre(true, false));
}

TEST(GameDynamicRes, GuardsItsIndexes) {
  EXPECT_EQ(GameDynamicRes::GetEncourageEffect(-5), "Effect/EffEct_caihong_01");
  EXPECT_EQ(GameDynamicRes::GetEncourageEffect(99), "Effect/EffEct_caihong_03");
  EXPECT_EQ(GameDynamicRes::GetWeekendRankBoxPath(0), "UIImage/race/race_icn_01_04");
  EXPECT_EQ(GameDynamicRes::GetWeekendRankBoxPath(11), "");
  EXPECT_EQ(GameDynamicRes::GetRankIconPath(RankEnum::Butterfly, true), "UIImage/race/race_icn_s_01");
  EXPECT_THROW(GameDynamicRes::GetRankIconPath(RankEnum{5}, true), std::invalid_argument);
}
