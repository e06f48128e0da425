/*
 * Looks a panel's name up in a fixed table, by exact match: "GameWinPanelV3" gives
 * "game_classic_win", while a name that is not listed comes back unchanged as a new string.
 */
#include "ads/AdSources.h"

#include <utility>

std::string BannerAdSource::GetAdChance(std::string_view panel) {
  static constexpr std::pair<std::string_view, const char*> BannerAdChanceName[] = {
      {"MainPlayGround", "game_classic"},   {"GameWinPanelV3", "game_classic_win"},
      {"FootPrintView", "foot_print_view"}, {"ButterFlyBoxPop", "butterfly_countdown"},
      {"ExtraWordsUI", "bonus_word"},       {"MainPlayGroundDailyV2", "daily_pro"},
  };
  for (const auto& [name, chance] : BannerAdChanceName) {
    if (name == panel) return chance;
  }
  return std::string(panel);
}
