/*
 * Works out asset paths and names for the game's screens and sounds from page types, ranks, levels
 * and remote settings. Much of it is table lookup, with two ways to treat an index out of range.
 * GetStrByIndex moves it to the nearest entry, which serves the music and coin bank icons, while
 * EntryOrEmpty answers with an empty text, which serves the letter sounds and shop cells.
 */
#include "resources/GameDynamicRes.h"

#include <fmt/format.h>

#include <algorithm>

#include "config/RemoteConfigManager.h"
#include "config/topics/QvConfigManager.h"
#include "economy/shop/ShopGridViewType.h"
#include "home/HomePageType.h"

namespace {

using Address = GameDynamicRes::Address;

struct HomePageRow {
  HomePageType type;
  std::string_view name;
  int icon;
  std::string_view textId;
};

// Rows are found by their type, so their order is free. Collection and Events share icon 3.
constexpr HomePageRow kHomePages[] = {
    {HomePageType::Main, "Main/Home", 1, "paly_steeings_home"},
    {HomePageType::Shop, "Shop/Shop", 2, "main_shop"},
    {HomePageType::Collection, "Collection/Collection", 3, "main_collection"},
    {HomePageType::Decoration, "Decoration/Decoration", 4, "new_story_7"},
    {HomePageType::Events, "Events/Events", 3, "main_events"},
};

const HomePageRow* FindHomePage(HomePageType type) {
  const auto found = std::ranges::find(kHomePages, type, &HomePageRow::type);
  return found == std::end(kHomePages) ? nullptr : found;
}

std::string EntryOrEmpty(std::span<const Address> list, int index) {
  return index >= 0 && index < std::ssize(list) ? list[index] : "";
}

// With the switch on, level 1 takes entry 0, level 2 entry 1, and so on. With it off, the level is
// ignored and entry 3 is used. GetStrByIndex clamps both, so a level beyond the list gets the last
// icon.
std::string CoinBankIcon(std::span<const Address> icons, int bankLevel) {
  constexpr int kOneLevelBankIcon = 3;
  const bool grows = QvConfigManager::Instance().GetCoinBankCanGoToNextLevelSwitch();
  return GameDynamicRes::GetStrByIndex(icons, grows ? bankLevel - 1 : kOneLevelBankIcon);
}

// Ranks 1 to 3 have images of their own; GetWeekendRankTagPath gives no image for the others.
constexpr bool IsOnPodium(int rank) { return rank >= 1 && rank <= 3; }

}  // namespace

// The list must not be empty, as std::clamp needs an upper bound of at least 0. In a list of four,
// index -2 gives entry 0 and index 9 gives entry 3.
std::string GameDynamicRes::GetStrByIndex(std::span<const Address> list, int index) {
  return list[std::clamp(index, 0, static_cast<int>(list.size()) - 1)];
}

std::optional<GameDynamicRes::HomePageBtn> GameDynamicRes::GetHomePageBtn(HomePageType pageType) {
  const HomePageRow* page = FindHomePage(pageType);
  if (!page) return std::nullopt;
  // Main, with icon 1, gives "UIImage/home/home_bar_icn_01", and the second image adds "_01" to
  // that.
  const std::string icon = fmt::format("UIImage/home/home_bar_icn_0{}", page->icon);
  return HomePageBtn{icon, icon + "_01", std::string(page->textId)};
}

// A page outside the table gives an empty path, where GetHomePageBtn gives nullopt.
std::string GameDynamicRes::GetHomePagePath(HomePageType pageType) {
  const HomePageRow* page = FindHomePage(pageType);
  return page ? fmt::format("UIPrefab/Elements/Home/{}", page->name) : "";
}

std::string GameDynamicRes::GetMainBGM() { return GetStrByIndex(MainBgms, RemoteConfigManager::Instance().MainBGM()); }

std::string GameDynamicRes::GetColorBGM() {
  return GetStrByIndex(ColorBgms, RemoteConfigManager::Instance().ColorBGM());
}

std::string GameDynamicRes::GetClassicBGM() {
  return GetStrByIndex(ClassicBgms, RemoteConfigManager::Instance().ClassicBGM());
}

std::string GameDynamicRes::GetletterSelectSound(int index) { return EntryOrEmpty(LetterSelectSounds, index); }

std::string GameDynamicRes::GetletterDeselectSound(int index) { return EntryOrEmpty(LetterDeselectSounds, index); }

std::string GameDynamicRes::GetCartoonFlatLetterBg(bool forceWhite) {
  return forceWhite ? GameMainLetterCartoonFlatBgWhite : GameMainLetterCartoonFlatBgBlack;
}

std::string GameDynamicRes::GetGameButton(bool isDailyPuzzle, const std::string& buttonName) {
  return (isDailyPuzzle ? "UIImage/common/" : "UIImage/abtest/common_01/") + buttonName;
}

std::string GameDynamicRes::GetShopCellPrefabName(ShopGridViewType viewType) {
  // Indexed by the numeric value of the view type, so the order must follow the enum: 0 is
  // "SingleCellSubscription", and a value of 7 or more gives an empty name.
  static constexpr std::array kByViewType{"SingleCellSubscription", "SingleCellNovice", "SingleRemoveAd",
                                          "SingleCommonCell",       "SingleCommonCoin", "SingleCommonDiamond",
                                          "SingleCellRetain"};
  return EntryOrEmpty(kByViewType, static_cast<int>(viewType));
}

std::string GameDynamicRes::GetCoinBankEnterIconByLevel(int bankLevel) {
  // Odd styles use the paged icons and even ones the plain icons.
  const bool paged = RemoteConfigManager::Instance().HomePageStyle() % 2 != 0;
  return CoinBankIcon(paged ? PageStyleCoinBankEnterIcons : CoinBankEnterIcons, bankLevel);
}

std::string GameDynamicRes::GetCoinBankBigIconByLevel(int bankLevel) {
  return CoinBankIcon(CoinBankBigIcons, bankLevel);
}

std::string GameDynamicRes::GetCoinBankSmallIconByLevel(int bankLevel) {
  return CoinBankIcon(CoinBankSmallIcons, bankLevel);
}

std::string GameDynamicRes::GetRankIconPath(RankEnum rankEnum, bool small) {
  // Indexed by the value of the enum, and the suffixes do not run in order: value 0 with small set
  // gives "UIImage/race/race_icn_s_04".
  static constexpr std::array kSuffixByKind{"_04", "_02", "_03", "_01", "_05"};
  const std::string suffix = EntryOrEmpty(kSuffixByKind, static_cast<int>(rankEnum));
  // No suffix in the table is empty, so an empty one means that the value is out of range. Unlike
  // the other lookups, this one throws.
  if (suffix.empty()) throw std::invalid_argument(fmt::format("{0}获取图标失败", static_cast<int>(rankEnum)));
  return fmt::format("UIImage/race/race_icn_{}{}", small ? "s" : "m", suffix);
}

std::string GameDynamicRes::GetWeekendRankTagPath(int rank) {
  return IsOnPodium(rank) ? fmt::format("UIImage/weekend/wed_icn_0{}", rank) : "";
}

// Rank 2 gives box "_02", rank 7 shares the common box "_04", and rank 11 gives an empty path.
std::string GameDynamicRes::GetWeekendRankBoxPath(int rank) {
  constexpr int kLastRewardedRank = 10, kCommonBox = 4;
  if (rank > kLastRewardedRank) return "";
  return fmt::format("UIImage/race/race_icn_01_0{}", IsOnPodium(rank) ? rank : kCommonBox);
}

// The quality goes into the name unchecked, so the caller must pass one that has an image: 3 gives
// "UIImage/collect/clt_star_03".
std::string GameDynamicRes::GetStarPathByQuality(int quality) {
  return fmt::format("UIImage/collect/clt_star_0{}", quality);
}
