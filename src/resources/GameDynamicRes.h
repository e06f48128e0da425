/*
 * Gathers asset addresses as compile-time text, grouped by the part of the game that shows them,
 * and answers those that depend on a number, an enum or a name through static getters. The getters
 * written out here either put a fixed prefix before a name or hand a list and an index to
 * GetStrByIndex. Nothing is loaded here: a sprite's address goes on to WzResTool, where the words
 * "UIImage" and "nopack" in it decide whether it is looked up in an atlas or used unchanged.
 * Moving a picture to another folder can therefore change how it is found, not just its name.
 */
#pragma once

#include <array>
#include <map>
#include <optional>
#include <span>
#include <string>

// Opaque declarations are enough, since the getters take these enums by value and no enumerator is
// named here. Without a written base the underlying type is int, so the full definitions have to
// keep int as well or the compiler rejects the pair.
enum class HomePageType;
enum class RankEnum;
enum class ShopGridViewType;

/// The asset addresses that code builds or picks at run time. A getter with nothing to name answers the empty text.
class GameDynamicRes {
 public:
  using Address = const char*;

  /// An index outside the list counts as its nearest end.
  static std::string GetStrByIndex(std::span<const Address> list, int index);

  // Shared parts of the interface

  static constexpr Address LoadingUI = "UIPrefab/Panels/LoadingUI";
  // WzResTool::GetSpritePath turns this into "UIImageAtlas/ratings[ratings_btn]": the folder names
  // the atlas and the last part names the picture in it. The gray variant lies in the same folder,
  // so both come from one atlas.
  static constexpr Address RateUsBtnImage = "UIImage/ratings/ratings_btn";
  static constexpr Address RateUsBtnImageGray = "UIImage/ratings/ratings_btn_gray";
  static constexpr Address TutorialMaskSprite = "UIImage/common/com_letter_pad_01";
  // Nested folders are joined by underscores in the atlas name, so this one is looked up as
  // "UIImageAtlas/abtest_common_01[com_letter_mask_01]", while TutorialMaskSprite comes from the
  // atlas "UIImageAtlas/common".
  static constexpr Address TutorialMaskSpriteV2 = "UIImage/abtest/common_01/com_letter_mask_01";
  static constexpr Address UIMaskPrefab = "UIPrefab/Elements/Mask";
  static constexpr Address RewardFlyPrefab = "UIPrefab/Elements/Common/RewardFlyLayer";
  static constexpr Address CoinFlyPrefab = "UIPrefab/Panels/CoinFlyLayer";
  static constexpr Address GuideToolPrefab = "UIPrefab/Elements/Common/GuideTool";
  static constexpr Address GuidePanelPrefab = "UIPrefab/Panels/GuidePanel";
  static constexpr Address LoadingAdPrefab = "UIPrefab/Elements/Common/LoadingAd";
  static constexpr Address GMListenerPrefab = "UIPrefab/Elements/Common/GMListener";
  static constexpr Address CoinFlyEffect = "Effect/jiesuan_tx/Effect_jinbi_lizi";
  static constexpr Address DiamondFlyEffect = "Effect/jiesuan_tx/Effect_zuanshi_lizi";
  static constexpr Address ButterFlyPlaneFlyEffect = "Effect/jiesuan_tx/Effect_feiji_lizi";
  static constexpr Address CommonRewardReceivedPanel = "UIPrefab/Elements/RewardReceivePanel";
  // The five root addresses start with "Assets/Game/Prefabs/", whereas the panels and elements
  // above start with "UIPrefab/". The folder is repeated in each of them, so moving it means
  // changing all five.
  static constexpr Address DefaultUIRootPath = "Assets/Game/Prefabs/UIRoot/DefaultUIRoot";
  static constexpr Address BlurRootPath = "Assets/Game/Prefabs/UIRoot/BlurRoot";
  static constexpr Address GameRootPath = "Assets/Game/Prefabs/UIRoot/GameRoot";
  static constexpr Address HomeRootPath = "Assets/Game/Prefabs/UIRoot/HomeRoot";
  static constexpr Address PopRootPath = "Assets/Game/Prefabs/UIRoot/PopRoot";

  struct HomePageBtn {
    std::string icon, selectedIcon, textId;
  };
  // An empty optional holds no HomePageBtn to read, so callers test the result before they use
  // icon, selectedIcon or textId.
  static std::optional<HomePageBtn> GetHomePageBtn(HomePageType pageType);
  static std::string GetHomePagePath(HomePageType pageType);

  // Sound

  static constexpr Address SoundRootPath = "Sound/";
  static constexpr Address DefaultBgm = "BgMusicColor";
  // The element type and length are deduced from the literals, here const char* and 1, so adding a
  // track needs no count to be updated. The main, color and classic lists hold the same single
  // entry but are separate, so a track added to one does not reach the others.
  static constexpr std::array MainBgms{"BgMusicColor"};
  static constexpr std::array ColorBgms{"BgMusicColor"};
  static constexpr std::array ClassicBgms{"BgMusicColor"};
  // Seven sounds, so the last valid index is 6. Index 7 gets the empty text from
  // GetletterSelectSound, where the clamping of GetStrByIndex would repeat "letter_select_07". The
  // entries do not contain the "Sound/" of SoundRootPath.
  static constexpr std::array LetterSelectSounds{
      "PreLoad/letter_select_01", "PreLoad/letter_select_02", "PreLoad/letter_select_03", "PreLoad/letter_select_04",
      "PreLoad/letter_select_05", "PreLoad/letter_select_06", "PreLoad/letter_select_07"};
  // One sound fewer than in the select list: the last index here is 5, so the two lists cannot
  // share one bound.
  static constexpr std::array LetterDeselectSounds{"PreLoad/letter_deselect_01", "PreLoad/letter_deselect_02",
                                                   "PreLoad/letter_deselect_03", "PreLoad/letter_deselect_04",
                                                   "PreLoad/letter_deselect_05", "PreLoad/letter_deselect_06"};

  static std::string GetMainBGM();
  static std::string GetColorBGM();
  static std::string GetClassicBGM();
  /// Empty past the last sound.
  static std::string GetletterSelectSound(int index);
  static std::string GetletterDeselectSound(int index);

  // Backdrops and postcards

  static constexpr Address PostCardDefaultBg = "UIImage/bg_nopack/clt_card_default";
  // Equal to BgPath followed by "paris_eiffel_tower". BackGroundManager shows it for a level
  // without a group and when the wanted picture fails to load, so if this one cannot be loaded
  // either, there is no picture left to show.
  static constexpr Address MainBgDefault = "Game/Background/paris_eiffel_tower";
  // Stands for no particles at all: BackGroundManager::LoadScenePar compares the result of
  // GetLevelEffect with this address and loads nothing when they match. GetLevelEffect("default")
  // has to yield exactly this text, so a change of folder must be made in both places.
  static constexpr Address DefaultBgEffect = "ArtEffectProject/Universal/Perfabs/BgEffect/default";
  // The trailing slash belongs to the value because a bare name is put straight after it.
  // BackGroundManager uses this prefix both to show a level's picture and to download pictures
  // ahead, so the two arrive at the same address.
  static constexpr Address BgPath = "Game/Background/";
  static constexpr Address DailyV2BgPath = "Game/DailyBgV2/";

  static std::string GetLevelEffect(const std::string& name) {
    return "ArtEffectProject/Universal/Perfabs/BgEffect/" + name;
  }
  // GetPostCardBg("athens_acropolis") gives "Game/Postcard/athens_acropolis", the value of
  // FootPrintDefaultCard. The name must not be empty, or just the folder remains.
  static std::string GetPostCardBg(const std::string& bgName) { return "Game/Postcard/" + bgName; }

  // Level screen

  static constexpr Address GameMainLetterBgWhite = "UIImage/game_main/game_pad_02";
  static constexpr Address GameMainLetterBgBlack = "UIImage/game_main/game_pad_01";
  static constexpr Address GameMainLetterCartoonFlatBgWhite = "UIImage/abtest/common_01/com_letter_pad_01";
  static constexpr Address GameMainLetterCartoonFlatBgBlack = "UIImage/abtest/common_01/com_letter_pad_04";
  static constexpr Address LuckLetterCoin = "UIImage/dynamic/item/itm_11";
  static constexpr Address UILetterGridNormalPath = "UIPrefab/Elements/GameNormal/UILetterGridV1";
  static constexpr Address UILetterGridStoryPath = "UIPrefab/Elements/GameStory/UILetterGridStory";
  static constexpr Address UILetterSpeltStoryPath = "UIPrefab/Elements/GameStory/UILetterSpeltStory";
  static constexpr Address UIFlyLetterGridPath = "UIPrefab/Elements/GameNormal/UIFlyLetterGrid";
  static constexpr Address RewardAdItemPath = "UIPrefab/Elements/GameNormal/BtnRewardAdItem";
  static constexpr Address StoryCollectItems = "UIPrefab/Elements/GameStory/StoryCollectItem";
  static constexpr Address GridItemParent = "UIPrefab/Elements/GameNormal/GridItem";
  // The four glow pictures start with "ArtEffect/", not with the "ArtEffectProject/" of the
  // background effects; the two prefixes are not interchangeable.
  static constexpr Address Hint1GrowIconPath = "ArtEffect/Universal/Textures/glow/itm_glow01";
  static constexpr Address Hint2GrowIconPath = "ArtEffect/Universal/Textures/glow/itm_glow02";
  static constexpr Address Hint3GrowIconPath = "ArtEffect/Universal/Textures/glow/itm_glow03";
  static constexpr Address Hint4GrowIconPath = "ArtEffect/Universal/Textures/glow/itm_glow04";
  static constexpr Address FireworkBoomHapticPath = "Assets/Art/haptic/firework";
  static constexpr std::array EncourageWords{
      "UIImage/dynamic/combo_nopack/game_eff_01", "UIImage/dynamic/combo_nopack/game_eff_02",
      "UIImage/dynamic/combo_nopack/game_eff_03", "UIImage/dynamic/combo_nopack/game_eff_04",
      "UIImage/dynamic/combo_nopack/game_eff_05", "UIImage/dynamic/combo_nopack/game_eff_06",
      "UIImage/dynamic/combo_nopack/game_eff_07"};
  static constexpr std::array EncourageEffects{"Effect/EffEct_caihong_01", "Effect/EffEct_caihong_02",
                                               "Effect/EffEct_caihong_03"};

  // Clamping lets one running index serve this list and EncourageWords, although their lengths
  // differ. Index 5 gives the word "game_eff_06", while the three effects end at index 2 and
  // answer "EffEct_caihong_03". A negative index gives the first entry of either list.
  static std::string GetEncourageEffect(int index) { return GetStrByIndex(EncourageEffects, index); }
  static std::string GetEncourageWord(int index) { return GetStrByIndex(EncourageWords, index); }
  static std::string GetCartoonFlatLetterBg(bool forceWhite);
  // GetLetter("a") gives "UIImage/dynamic/letter/letter_a", which GetSpritePath turns into
  // "UIImageAtlas/dynamic_letter[letter_a]". The letter is used as given, with no change of case.
  static std::string GetLetter(const std::string& letter) { return "UIImage/dynamic/letter/letter_" + letter; }
  static std::string GetGameButton(bool isDailyPuzzle, const std::string& buttonName);

  // Level complete

  static constexpr Address EffectPostcard = "Effect/jiesuan_tx/Effect_jiesuan_tuowei";
  static constexpr Address EffectFuncFlyTrial = "Effect/jiesuan_tx/Effect_jiesuan_tuowei1";
  // The four lists for the win screen have three entries apiece, and each has its own getter by
  // index. For one index to pick a matching set, a new entry has to go to the same position in all
  // four; a list left shorter would repeat its last entry instead of failing.
  static constexpr std::array GameWinSpineIcons{"UIPrefab/Elements/GameWin/WangGuan", "UIPrefab/Elements/GameWin/Deng",
                                                "UIPrefab/Elements/GameWin/XueWeiMao"};
  static constexpr std::array GameWinImageIcons{"UIImage/dynamic/item/itm_18", "UIImage/dynamic/item/itm_04_01",
                                                "UIImage/dynamic/item/itm_17"};
  // The position in the list and the number in the name differ: index 0 is "com_ins_obj_03" and
  // index 1 is "com_ins_obj_01". Sorting the entries by name would change what an index shows.
  static constexpr std::array GameWinImageIconsBig{"UIImage/common/nopack/com_ins_obj_03",
                                                   "UIImage/common/nopack/com_ins_obj_01",
                                                   "UIImage/common/nopack/com_ins_obj_02"};
  static constexpr std::array GameWinFlyEffects{"Effect/jiesuan_tx/Effect_wg_lizi", "Effect/jiesuan_tx/Effect_dp_lizi",
                                                "Effect/jiesuan_tx/Effect_mz_lizi"};

  static std::string GetGameWinSpinePath(int index) { return GetStrByIndex(GameWinSpineIcons, index); }
  static std::string GetGameWinImagePath(int index) { return GetStrByIndex(GameWinImageIcons, index); }
  static std::string GetGameWinImagePathBig(int index) { return GetStrByIndex(GameWinImageIconsBig, index); }
  static std::string GetGameWinEffectPath(int index) { return GetStrByIndex(GameWinFlyEffects, index); }

  // Daily puzzle

  static constexpr Address ImagePathBase = "UIImage/dailypuzzle/daily_progress_bg/daily_progress_";
  static constexpr Address ImagePathDefault = "UIImage/dailypuzzle/daily_progress_bg/daily_progress_default";
  static constexpr Address UILetterGridDailyV2Path = "UIPrefab/Elements/GameDailyPuzzle/UILetterGridDailyV2";
  static constexpr Address UILetterSpeltDailyV2Path = "UIPrefab/Elements/GameNormal/LetterSpeltDailyV2";
  static constexpr Address UILetterSpeltDailyV1Path = "UIPrefab/Elements/GameNormal/LetterSpeltV2";
  static constexpr Address CalendarItemPath = "UIPrefab/Elements/Calendar/CalendarItem";
  static constexpr Address DailyPuzzleColletItem = "UIPrefab/Elements/GameDailyPuzzle/DailyV2CollectItem";

  // Shop and piggy bank

  static constexpr Address ShopAdRewardCoin = "UIImage/dynamic/display_nopack/itm_05_04";
  static constexpr Address ShopAdRewardFreeHint = "UIImage/store/nopack/display_itm_02";
  // Lies directly in "UIImage/store/" and so comes from an atlas, while GetStoreCorner names
  // pictures under "UIImage/store/nopack/", which do not. The default therefore cannot be asked
  // for through that getter.
  static constexpr Address ShopCornerDefault = "UIImage/store/shop_corner_common";
  static constexpr Address ShopCellRootPath = "UIPrefab/Elements/Home/Shop/Elements";
  static constexpr Address ShopBtnCommonBg = "UIImage/abtest/common_01/com_pad_01_02";
  static constexpr Address ShopBtnPopBg = "UIImage/abtest/common_01/com_pad_01_01";
  // The position counts, not the number in the name: index 4 is "str_pack_01_01" and index 8 is
  // "str_pack_09_05". An entry inserted in the middle shifts what the later indexes stand for.
  static constexpr std::array CoinsPath{
      "UIImage/dynamic/item_iap_nopack/str_pack_09_01", "UIImage/dynamic/item_iap_nopack/str_pack_09_02",
      "UIImage/dynamic/item_iap_nopack/str_pack_09_03", "UIImage/dynamic/item_iap_nopack/str_pack_09_04",
      "UIImage/dynamic/item_iap_nopack/str_pack_01_01", "UIImage/dynamic/item_iap_nopack/str_pack_01_02",
      "UIImage/dynamic/item_iap_nopack/str_pack_01_03", "UIImage/dynamic/item_iap_nopack/str_pack_01_04",
      "UIImage/dynamic/item_iap_nopack/str_pack_09_05", "UIImage/dynamic/item_iap_nopack/str_pack_02_01"};
  // The first four entries are used unchanged because of "nopack", while the last two come from an
  // atlas, "UIImage/dynamic/item/itm_01" as "UIImageAtlas/dynamic_item[itm_01]". GetSpritePath
  // decides by address, so one list may mix both kinds.
  static constexpr std::array BigCoinsPath{"UIImage/dynamic/item_iap_nopack/str_pack_09_02",
                                           "UIImage/dynamic/item_iap_nopack/str_pack_09_03",
                                           "UIImage/dynamic/item_iap_nopack/str_pack_09_04",
                                           "UIImage/dynamic/item_iap_nopack/str_pack_09_05",
                                           "UIImage/dynamic/item/itm_01",
                                           "UIImage/dynamic/item/itm_02"};
  static constexpr std::array CoinsEffect{"Effect/EffEct_jinbi_01", "Effect/EffEct_jinbi_02", "Effect/EffEct_jinbi_03",
                                          "Effect/EffEct_jinbi_04"};
  static constexpr std::array CoinBankEnterIcons{"UIImage/common/com_ent_pig_01", "UIImage/common/com_ent_pig_02",
                                                 "UIImage/common/com_ent_pig_03", "UIImage/common/com_ent_pig_04"};
  // Names the same four pictures as CoinBankEnterIcons but is a list of its own, so a picture
  // replaced in one stays as it was in the other.
  static constexpr std::array PageStyleCoinBankEnterIcons{
      "UIImage/common/com_ent_pig_01", "UIImage/common/com_ent_pig_02", "UIImage/common/com_ent_pig_03",
      "UIImage/common/com_ent_pig_04"};
  static constexpr std::array CoinBankBigIcons{
      "UIImage/piggy_bank_v2/ilu_nopack/pig_ilu_01", "UIImage/piggy_bank_v2/ilu_nopack/pig_ilu_02",
      "UIImage/piggy_bank_v2/ilu_nopack/pig_ilu_03", "UIImage/piggy_bank_v2/ilu_nopack/pig_ilu_04"};
  // These come from the atlas "UIImageAtlas/piggy_bank_v2", unlike the big icons, whose folder
  // "ilu_nopack" keeps them out of it. The enter, big and small lists have four entries apiece,
  // and a fifth has to be added to each to keep them in step.
  static constexpr std::array CoinBankSmallIcons{
      "UIImage/piggy_bank_v2/pig_gwin_icon_01", "UIImage/piggy_bank_v2/pig_gwin_icon_02",
      "UIImage/piggy_bank_v2/pig_gwin_icon_03", "UIImage/piggy_bank_v2/pig_gwin_icon_04"};

  // The parentheses matter: "/" + name makes a std::string first, and the root can then be joined
  // to that. Without them two plain pointers would be added, which does not compile.
  static std::string GetShopCellPath(const std::string& name) { return ShopCellRootPath + ("/" + name); }
  static std::string GetShopCellPrefabName(ShopGridViewType viewType);
  static std::string GetStoreCorner(const std::string& name) { return "UIImage/store/nopack/" + name; }
  // With six entries, index 9 answers the last one, "itm_02", and index -1 the first,
  // "str_pack_09_02".
  static std::string GetBigCoinPath(int index) { return GetStrByIndex(BigCoinsPath, index); }
  static std::string GetCoinBankEnterIconByLevel(int bankLevel);
  static std::string GetCoinBankBigIconByLevel(int bankLevel);
  static std::string GetCoinBankSmallIconByLevel(int bankLevel);

  // Footprints

  static constexpr Address FootPrintDefaultCard = "Game/Postcard/athens_acropolis";
  // The same text as GetGameWinFlag("flag_china"), which shows that "flag_" belongs to the name
  // passed in and not to the prefix.
  static constexpr Address FootPrintDefaultCountry = "UIImage/dynamic/flag_nopack/game_gwin_flag_china";
  static constexpr Address FootPrintTitleBg1 = "UIImage/foot/nopack/foot_dec_07";
  static constexpr Address FootPrintTitleBg2 = "UIImage/foot/nopack/foot_dec_08";
  static constexpr Address FootPrintGridGetCardEffect = "Effect/jiesuan_tx/Effect_lizi_glow";
  static constexpr Address FootPrintGridRewardTip = "UIPrefab/Elements/FootPrint/FootPrintGridRewardTip";
  static constexpr Address FootPrintGridCardLockSkeleton = "UIPrefab/Elements/FootPrint/FootPrintGridLockSkeleton";
  static constexpr Address FootPrintGridTitleBoxPrefab = "UIPrefab/Elements/FootPrint/FootPrintGridTitleBox";

  static std::string GetGameWinFlag(const std::string& flagName) {
    return "UIImage/dynamic/flag_nopack/game_gwin_" + flagName;
  }
  // Takes the same kind of name as GetGameWinFlag but leads to an atlas: "flag_china" ends up as
  // "UIImageAtlas/abtest_dynamic_flag[game_gwin_flag_china]". A flag used in both sizes needs a
  // picture in both places.
  static std::string GetSmallFlag(const std::string& flagName) {
    return "UIImage/abtest/dynamic/flag/game_gwin_" + flagName;
  }

  // Butterflies

  static constexpr Address ButterFlyGridPrefab = "UIPrefab/Elements/ButterFly/ButterFlyGrid";
  static constexpr Address ButterFlyInfoBFGrid = "UIPrefab/Elements/ButterFly/ButterFlyInfoBFGrid";
  // Keyed from 101 to 103, whereas the box maps below use 1 to 3, so a key of one cannot be looked
  // up in the other. A std::map that lasts for the whole run cannot be constexpr, so these are
  // filled at run time, and static inline gives the program one copy however many files include
  // the header.
  static inline const std::map<int, std::string> ButterFlyTrailPath{
      {101, "ArtEffectProject/Universal/Perfabs/Effect_hudiebaoxiang/Effect_chujituowei"},
      {102, "ArtEffectProject/Universal/Perfabs/Effect_hudiebaoxiang/Effect_zhongjituowei"},
      {103, "ArtEffectProject/Universal/Perfabs/Effect_hudiebaoxiang/Effect_gaojituowei"}};
  // The maps are const, so operator[] does not compile on them: find answers end() for an unknown
  // key, and at throws std::out_of_range. The three box maps share the keys 1 to 3, and a new box
  // needs an entry in each.
  static inline const std::map<int, std::string> ButterFlyBoxPath{
      {1, "UIPrefab/Elements/ButterFly/ButterFlyBoxChuji"},
      {2, "UIPrefab/Elements/ButterFly/ButterFlyBoxZhongji"},
      {3, "UIPrefab/Elements/ButterFly/ButterFlyBoxGaoji"}};
  static inline const std::map<int, std::string> ButterFlyBoxBgPath{
      {1, "ArtEffectProject/Universal/Perfabs/Effect_hudiebaoxiang/bg_Effect_chuji"},
      {2, "ArtEffectProject/Universal/Perfabs/Effect_hudiebaoxiang/bg_Effect_zhonji"},
      {3, "ArtEffectProject/Universal/Perfabs/Effect_hudiebaoxiang/bg_Effect_gaoji"}};
  static inline const std::map<int, std::string> ButterFlyBoxFgPath{
      {1, "ArtEffectProject/Universal/Perfabs/Effect_hudiebaoxiang/Effect_qianchuji"},
      {2, "ArtEffectProject/Universal/Perfabs/Effect_hudiebaoxiang/Effect_qianzhongji"},
      {3, "ArtEffectProject/Universal/Perfabs/Effect_hudiebaoxiang/Effect_qiangaoji"}};

  // Travel pass

  static constexpr Address TravelPassKeyIcon = "UIImage/dynamic/display_nopack/itm_19";
  static constexpr Address TravelPassTipBgPath = "UIImage/travel_pass/pass_bub_bar";
  static constexpr Address TravelPassTipArrowPath = "UIImage/travel_pass/pass_bub_bar_01";
  static constexpr Address TravelPassTextTipPrefabPath = "UIPrefab/Elements/TravelPass/TravelPassTipText";
  static constexpr Address TravelPassRewardTipPrefabPath = "UIPrefab/Elements/TravelPass/CommonTipItemVisual";
  static constexpr Address TravelPassGetItemAnimPrefabPath = "UIPrefab/Elements/TravelPass/TravelPassGetItemAnim";

  // Other activities

  static constexpr Address AnimCtrlButtonTask = "Animation/Effect_ButtonTask_task";
  static constexpr Address AnimCtrlButtonTask01 = "Animation/Effect_ButtonTask_task_01";
  static constexpr Address AnimCtrlButtonTask02 = "Animation/Effect_ButtonTask_task_02";
  static constexpr Address DecorationFlyCrownEffect = "UIPrefab/Elements/Decoration/FlyCrownPath";
  static constexpr Address Ac7DayItemBgClaim = "UIImage/7days/7days_pad_02_01";
  static constexpr Address Ac7DayItemBgCommon = "UIImage/7days/7days_pad_03_01";
  static constexpr Address Ac7DayItemDayBgLock = "UIImage/7days/7days_pad_03_02";
  static constexpr Address Ac7DayItemDayBgCommon = "UIImage/7days/7days_pad_02_02";
  static constexpr Address CollectionProgressFlashSpinePath =
      "UIPrefab/Elements/Collection/CollectionProgressFlashSpine";
  static constexpr Address CollectionLasVegasTipInner =
      "UIPrefab/Elements/Collection/LasVegas/CollectionLasVegasTipInner";
  static constexpr Address CollectionDanubeTipInner = "UIPrefab/Elements/Collection/Danube/CollectionDanubeTipInner";
  static constexpr Address CollectionRioTipInner = "UIPrefab/Elements/Collection/Rio/CollectionRioTipInner";
  static constexpr Address WeekendCollectTipSpine1 = "UIPrefab/Elements/WeekendCollection/LasVegas/SpineLasVegas";
  // The first set uses one picture for both button and progress; the second and third have two
  // different ones. The set's number is part of the constant's name, so code has to pick a set by
  // name and cannot index into them.
  static constexpr Address WeekendCollectBtnPath_1 = "UIImage/common/nopack/game_icn_01";
  static constexpr Address WeekendCollectProgressPath_1 = "UIImage/common/nopack/game_icn_01";
  static constexpr Address WeekendCollectTipSpine2 = "UIPrefab/Elements/WeekendCollection/Danube/Danube_Tip";
  static constexpr Address WeekendCollectBtnPath_2 = "UIImage/common/nopack/game_icn_03";
  static constexpr Address WeekendCollectProgressPath_2 = "UIImage/common/nopack/game_icn_04";
  static constexpr Address WeekendCollectTipSpine3 = "UIPrefab/Elements/WeekendCollection/Rio/Rio_Tip";
  static constexpr Address WeekendCollectBtnPath_3 = "UIImage/common/nopack/game_icn_05";
  // Of the six button and progress pictures this is the one without "nopack", so it is looked up
  // as "UIImageAtlas/common[com_ent_eve_eff_03]" and the other five are used unchanged.
  static constexpr Address WeekendCollectProgressPath_3 = "UIImage/common/com_ent_eve_eff_03";
  static constexpr Address AirShipItemPath = "UIPrefab/Elements/GameNormal/AirShipItem";
  static constexpr Address WeekCollectGridPrefab = "UIPrefab/Elements/WeekendCollection/WeekendCollectGrid";
  static constexpr Address WeekendRankBoxSpinePath = "UIPrefab/Elements/WeekendRank/WeekendRankBoxSpine";

  /// Throws std::invalid_argument for a value that is no kind of race.
  static std::string GetRankIconPath(RankEnum rankEnum, bool small);
  // An empty answer can be handed on to WzResTool::GetSprite, which returns null for an empty path
  // without trying to load it.
  static std::string GetWeekendRankTagPath(int rank);
  static std::string GetWeekendRankBoxPath(int rank);
  static std::string GetStarPathByQuality(int quality);

  // Profile

  static constexpr Address PersonalInformationBaseModule =
      "UIPrefab/Elements/PersonalInformation/Modules/OtherInformationBaseModule";
  static constexpr Address PersonalInformationCommonModule =
      "UIPrefab/Elements/PersonalInformation/Modules/OtherInformationCommonModule";
  static constexpr Address PersonalInformationCommonModuleCell =
      "UIPrefab/Elements/PersonalInformation/ModuleCells/OtherInformationCommonModuleCell";
  // The numbers in the names do not follow the order of the constants: score has 03, country 01
  // and postcard 02. All six icons come from the atlas "UIImageAtlas/profile".
  static constexpr Address PersonalInformationCellScoreIcon = "UIImage/profile/pf_ilu_03";
  static constexpr Address PersonalInformationCellCountryIcon = "UIImage/profile/pf_ilu_01";
  static constexpr Address PersonalInformationCellPostcardIcon = "UIImage/profile/pf_ilu_02";
  static constexpr Address PersonalInformationCellButterFlyCommonIcon = "UIImage/profile/pf_ilu_04";
  static constexpr Address PersonalInformationCellButterFlyRareIcon = "UIImage/profile/pf_ilu_05";
  static constexpr Address PersonalInformationCellButterFlyLegendaryIcon = "UIImage/profile/pf_ilu_06";
};
