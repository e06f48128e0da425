#pragma once

/// The ids of the guides and pop-ups that the pop-up queue and the guide system schedule. A feature of activities/
/// adds its own to this namespace in a header of its folder.
namespace PopIdDef {

inline constexpr int Guide1 = 10010;
inline constexpr int Guide2 = 10020;
inline constexpr int Guide3 = 10030;
inline constexpr int Guide4 = 10040;
inline constexpr int Guide5Introduce = 10050;
inline constexpr int Guide5Spelt = 10060;
inline constexpr int GuideToColor = 10070;
inline constexpr int GuideToClassic = 10080;
inline constexpr int GuideHintUnlock = 13010;
inline constexpr int DailyBombPop = 13011;
inline constexpr int DailyBombSpelt = 13012;
inline constexpr int DailyLightningPop = 13013;
inline constexpr int DailyLightningSpelt = 13014;
inline constexpr int DailyUpgradePop = 13015;
inline constexpr int DailyUpgradeSpelt = 13016;
inline constexpr int DailyUpgradeComplete = 13017;
inline constexpr int DailyUpgradeLightningSpelt = 13018;
inline constexpr int DailyUpgradeBombSpelt = 13019;
inline constexpr int GuidePetUnlcok = 13020;
inline constexpr int GuideTaskUnlcok = 13030;
inline constexpr int GuideDailyChallengeUnlcok = 13040;
inline constexpr int DailyLevelUnlcok = 13041;
inline constexpr int DailyV2Guide2 = 14001;
inline constexpr int PopRemoveAd = 15010;
inline constexpr int GuideRemoveAd = 15020;
inline constexpr int SpeltWrongWord = 18010;
inline constexpr int SubscriptionDailyReward = 50020;
inline constexpr int SubscriptionSuccessReward = 50021;
inline constexpr int StoryGuideUI = 51011;
inline constexpr int IAPPop = 52010;
inline constexpr int DecorationFirstLoginGuideUI = 52011;
inline constexpr int DecorationFirstPassGuideUI = 52012;
inline constexpr int EvaluationPop = 59999;
inline constexpr int PayRewardUI = 60101;
inline constexpr int RecommendPackUI = 60102;
inline constexpr int AutoRewardPopInHome = 60104;

}  // namespace PopIdDef
