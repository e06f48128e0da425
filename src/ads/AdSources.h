#pragma once

#include <string>
#include <string_view>

// The placements ("ad chances"): the moments and the screens at which an ad is asked for.

struct IntersAdSource {
  static constexpr const char* LevelNextBtn = "next_btn";
  static constexpr const char* LevelBtn = "level_btn";
  static constexpr const char* MainGameWin = "win_immediately";
  static constexpr const char* OutReturnInters = "out_return_Inters";
  static constexpr const char* DailyPuzzleV2 = "daily_pro";
};

struct RewardSource {
  /// The level screen's watch-ad button.
  static constexpr const char* game = "game_main_gift";
  // The shop's free coins, by where the shop was opened from.
  static constexpr const char* shop = "shop";
  static constexpr const char* game_leave_shop = "game_leave_shop";
  static constexpr const char* daily_game_leave_shop = "daily_game_leave_shop";
  // The same after a hint that the player could not pay for.
  static constexpr const char* game_hint_leave_shop = "game_hint_leave_shop";
  static constexpr const char* daily_game_hint_leave_shop = "daily_game_hint_leave_shop";
  // The colouring mode's offers.
  static constexpr const char* ColorGameLeaveShop = "color_freecoins_pop";
  static constexpr const char* ColorGameHintLeaveShop = "color_freehints_pop";
  static constexpr const char* ColorGameWin = "color_gamewin";
  static constexpr const char* ColorHomeFreeCoins = "colorHomeFreeCoins";
  // The reward box on the grid.
  static constexpr const char* game_spelt_reward_ad = "game_spelt_reward_ad";
  static constexpr const char* daily_game_spelt_reward_ad = "daily_game_spelt_reward_ad";

  static constexpr const char* CoinBankReward = "piggy_bank";
  static constexpr const char* AirShipInfinite = "airship_upgrade";
  static constexpr const char* AirShipNormal = "airship_common";
  static constexpr const char* DailyPuzzleV2 = "daily_pro";
  static constexpr const char* PrizeWheel = "wheel_ad";
  static constexpr const char* PayReward = "pay_reward";
};

struct BannerAdSource {
  /// The banner's placement on the panel of that class name; the name itself for a panel that has none of its own.
  static std::string GetAdChance(std::string_view panel);
};

/// Who wants to offer a rewarded-ad button.
enum class RewardGameModule { MainPlay, ColorByWord };
