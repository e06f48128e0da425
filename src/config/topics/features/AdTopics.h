/*
 * Groups the served ad settings by topic: start levels and pacing, the ad on return from the
 * background, banner refresh, two sets of invalid-traffic rules and the waterfall. Plain values
 * carry their own default and are read by calling them. The waterfall's request texts and JSON
 * documents are raw, and the getters at the end parse them at each call. The values are served
 * independently, so nothing here checks that related limits fit together.
 */
#pragma once

#include <map>

#include "config/topics/QvTopicData.h"
#include "platform/OrderedMap.h"

/// The remote values that say when ads load and show, what counts as invalid traffic, and which unit is asked for.
struct AdTopics {
  // When each format starts, how interstitials are paced (in seconds), and the daily caps.
  QvTopicData QvCfgAdCondition{"AdCondition", "dungeon-8frl8yut6", "qv_intersstrategy_opt"};
  // With the defaults, each preload level lies below its start level: 5 and 8 here, 2 and 4 for
  // rewarded ads, 3 and 4 for banners.
  TopicInt IntersPreloadLevel{QvCfgAdCondition, "inters_preload_level", 5};
  TopicInt IntersOpenLevel{QvCfgAdCondition, "inters_start_level", 8};
  TopicInt IntersAdChangeLevel{QvCfgAdCondition, "inters_change_level", 60};
  TopicInt IntersAdIntervalTimeDefault{QvCfgAdCondition, "inters_interval_time", 120};
  TopicInt IntersAdIntervalTimeChange{QvCfgAdCondition, "inters_change_time", 60};
  TopicInt RewardOpenLevel{QvCfgAdCondition, "reward_start_level", 4};
  TopicInt BannerPreloadLevel{QvCfgAdCondition, "banner_preload_level", 3};
  TopicInt BannerStartLevel{QvCfgAdCondition, "banner_start_level", 4};
  TopicInt IntersMaxShow{QvCfgAdCondition, "inters_max_show", 40};
  TopicInt IntersMaxClick{QvCfgAdCondition, "inters_max_click", 40};
  TopicInt RewardMaxShow{QvCfgAdCondition, "reward_max_show", 40};
  TopicInt RewardMaxClick{QvCfgAdCondition, "reward_max_click", 40};
  TopicInt IntersChangeDailyRewardCount{QvCfgAdCondition, "inters_change_daily_reward_num", 5};
  TopicInt IntersChangeLimtRewardCount{QvCfgAdCondition, "inters_change_limit_reward_num", 3};
  TopicInt IntersChangeLimitTime{QvCfgAdCondition, "inters_change_limit_time", 300};
  // Passed on as the served integer; nothing here limits its range, so code that branches on it
  // needs a case for other numbers.
  TopicInt IntersDisplayStrategy{QvCfgAdCondition, "inters_strategy_choose", 0};
  TopicInt RewardPreloadLevel{QvCfgAdCondition, "reward_preload_level", 2};
  TopicInt RewardLoadRetryInterval{QvCfgAdCondition, "reward_load_retry_interval", 30};
  TopicInt RewardLoadMaxRetryTimes{QvCfgAdCondition, "reward_load_max_retry_times", 3};
  TopicInt RewardLoadResetInterval{QvCfgAdCondition, "reward_load_reset_interval", 600};
  TopicInt RewardNoPreloadLevel{QvCfgAdCondition, "reward_no_preload_level", 17};
  TopicInt RewardNoPreloadCoins{QvCfgAdCondition, "reward_no_preload_coins", 100};
  TopicText InterAdShowChance{QvCfgAdCondition, "inters_show_time", "next_btn"};

  // The interstitial on return from the background.
  QvTopicData QvCfgBackgroundAd{"BackgroundAd", "dungeon-7z23fwqkd", "qv_out_return_splash"};
  TopicBool GetBackgroundAdSwitch{QvCfgBackgroundAd, "is_inters_on", false};
  TopicInt BackGroundAdShowProbablity{QvCfgBackgroundAd, "show_probablity", 50};
  TopicInt GetOutTime{QvCfgBackgroundAd, "out_time", 0};
  TopicInt GetOnlineTiem{QvCfgBackgroundAd, "online_time", 0};
  // Only changes the type: a served 50 becomes 50.0, not 0.5.
  float GetShowProbablity() const { return static_cast<float>(BackGroundAdShowProbablity()); }

  QvTopicData QvCfgBannerProtection{"BannerProtection", "dungeon-86zmcaaud", "qv_banner_opt"};
  TopicBool BannerProtectionSwitch{QvCfgBannerProtection, "is_open", false};
  TopicInt BannerProtectionShowCount{QvCfgBannerProtection, "show_limited", 300};
  TopicBool BannerIsManualRefresh{QvCfgBannerProtection, "refresh_switch", false};
  TopicInt BannerOtherRefreshInterval{QvCfgBannerProtection, "refresh_interval", 15};
  // AdMob banners have an interval of their own, by default about twice that of the others.
  TopicInt BannerAdmobRefreshInterval{QvCfgBannerProtection, "refresh_interval_admob", 31};
  TopicInt BannerRefreshFailMaxCount{QvCfgBannerProtection, "refresh_fail_max", 3};
  TopicInt BannerRefreshFailRetryInterval{QvCfgBannerProtection, "refresh_fail_interval", 3};

  // The first generation of invalid-traffic rules.
  QvTopicData QvCfgIVTPrevention{"IVTPrevention", "dungeon-88cn1grif"};
  // The same 1500 and 2000 are the defaults of GetPreventionFastClickDurantion and
  // GetPreventionFastReturnDurantion, but under other keys of another topic: a change to one set
  // leaves the other as it was.
  TopicInt IVTPreventionFastClickTime{QvCfgIVTPrevention, "prevention_fast_click_time", 1500};
  TopicInt IVTPreventionFastReturnTime{QvCfgIVTPrevention, "prevention_fast_return_time", 2000};
  TopicInt IVTPreventionFastClickCount{QvCfgIVTPrevention, "prevention_fast_click_count", 2};
  TopicInt IVTPreventionFastReturnCount{QvCfgIVTPrevention, "prevention_fast_return_count", 2};
  // Unity's limits are lower by default: one fast click or return, against two in the general
  // limits above.
  TopicInt IVTPreventionUnityFastClickCount{QvCfgIVTPrevention, "prevention_unity_fast_click_count", 1};
  TopicInt IVTPreventionUnityFastReturnCount{QvCfgIVTPrevention, "prevention_unity_fast_return_count", 1};
  TopicInt IVTPreventionPermanentCount{QvCfgIVTPrevention, "prevention_permanent_count", 5};
  TopicBool IVTPreventionUnityForceSwitch{QvCfgIVTPrevention, "prevention_unity_force_switch", true};
  TopicBool IVTPreventionSwitch{QvCfgIVTPrevention, "prevention_switch", true};
  TopicBool IVTPreventionClickSwitch{QvCfgIVTPrevention, "prevention_click_switch", true};
  TopicInt IVTPreventionClickCount{QvCfgIVTPrevention, "prevention_click_count", 10};
  TopicInt IVTPreventionClickDuration{QvCfgIVTPrevention, "prevention_click_duration", 300};
  // Must fit an int, which ends at 2,147,483,647; GetPreventionTimeDuration has the same default
  // but is a TopicLong.
  TopicInt IVTPreventionClickResetDuration{QvCfgIVTPrevention, "prevention_click_reset_duration", 259'200'000};

  // The rules of the prevention client. Durations are in milliseconds.
  QvTopicData QvCfgIVTPreventionOpt{"IVTPreventionOpt", "dungeon-8ddz9o620"};
  // Independent of IVTPreventionSwitch: the two belong to different topics, so changing one does
  // not change the other.
  TopicBool GetPreventionSwitch{QvCfgIVTPreventionOpt, "ivt_switch", true};
  // Three days: 3 * 24 * 3,600 * 1,000 ms.
  TopicLong GetPreventionTimeDuration{QvCfgIVTPreventionOpt, "ivt_prevention_time_duration", 259'200'000};
  // Five minutes: 5 * 60 * 1,000 ms. The key must match the served one letter for letter, odd
  // spelling included.
  TopicLong GetPreventionFiveMinTime{QvCfgIVTPreventionOpt, "ivt_mintues_duration", 300'000};
  TopicDouble GetPreventionFastRate{QvCfgIVTPreventionOpt, "ivt_fast_rate", 0.5};
  // The float literal is widened to a double, so the default is about 0.69999999 and compares as
  // less than 0.7.
  TopicDouble GetPreventionRepeatRate{QvCfgIVTPreventionOpt, "ivt_repeat_rate", 0.7f};
  TopicInt GetPreventionThreeTimes{QvCfgIVTPreventionOpt, "click_id_3times", 2};
  TopicInt GetPreventionFiveTimes{QvCfgIVTPreventionOpt, "click_id_5times", 1};
  // Differs from GetPreventionFiveMinClick, which has a key of its own and a default of 5.
  TopicInt GetPreventionFiveTotalClick{QvCfgIVTPreventionOpt, "5min_total_click", 10};
  TopicLong GetPreventionFastClickDurantion{QvCfgIVTPreventionOpt, "ivt_fast_click_durantion", 1500};
  TopicLong GetPreventionFastReturnDurantion{QvCfgIVTPreventionOpt, "ivt_fast_return_duration", 2000};
  TopicInt GetPreventionAdTypeClickCount{QvCfgIVTPreventionOpt, "1day_adtype_total_click", 40};
  TopicInt GetPreventionVendorClickCount{QvCfgIVTPreventionOpt, "1day_adnetwork_total_click", 40};
  // 24 hours: 24 * 3,600 * 1,000 ms.
  TopicLong GetPreventionDayDuration{QvCfgIVTPreventionOpt, "ivt_day_duration", 86'400'000};
  TopicInt GetPreventionAverageLevelStart{QvCfgIVTPreventionOpt, "ivt_average_level_completed_start", 35};
  // 50 seconds, paired with the start value of 35 above; the next pair has a start value of 5 and
  // 5 seconds.
  TopicInt GetPreventionAverageLevelTime{QvCfgIVTPreventionOpt, "ivt_average_level_completed_time", 50'000};
  TopicInt GetPreventionLevelStart{QvCfgIVTPreventionOpt, "ivt_level_completed_start", 5};
  TopicInt GetPreventionLevelTime{QvCfgIVTPreventionOpt, "ivt_level_completed_time", 5000};
  TopicInt GetPreventionFiveMinClick{QvCfgIVTPreventionOpt, "ivt_5min_click", 5};

  // The eCPM waterfall. A request text is "pool count|check count".
  QvTopicData QvCfgWaterfall{"Waterfall", "dungeon-8gd0jqv87", "qv_waterfall_opt"};
  TopicInt GetTopicWaterfallUpDownLevel{QvCfgWaterfall, "waterfall_updown_level", 0};
  // The default must itself parse as two numbers: RequestOf falls back on it, and a failure there
  // is not caught.
  TopicText GetTopicWaterfallIntersUpDownRequest{QvCfgWaterfall, "inters_waterfall_updown_request", "5|3"};
  TopicText GetTopicWaterfallRewardUpDownRequest{QvCfgWaterfall, "reward_waterfall_updown_request", "5|3"};
  TopicBool GetTopicWaterfallSwitch{QvCfgWaterfall, "waterfall_updown_switch", false};
  TopicInt GetTopicWaterfallGlobalNum{QvCfgWaterfall, "global_waterfall_num", 5};
  // Holds the tiers, both sets of floors and both lists of ad units under separate members, so one
  // of them can be missing while the others are usable.
  TopicObject GetTopicWaterfallConfig{QvCfgWaterfall, "global_waterfall_floor"};
  TopicObject GetSupplementConfig{QvCfgWaterfall, "supplement"};

  /// The tier of a country that no tier lists.
  static constexpr std::string_view TopicWaterfallCountryDefaultTire = "Tire5";
  /// Each tier with its country codes, in the order of the document: a tier's position is its number.
  using CountryTiers = platform::OrderedMap<std::string, std::vector<std::string>>;
  using FloorsByTier = std::map<std::string, std::vector<float>>;

  // The optional is empty when the member is missing or malformed; a member that is served without
  // entries gives an empty container instead.
  std::optional<CountryTiers> GetTopicWaterfallCountry() const;
  // Sorted by tier name, not kept in document order: "Tire10" comes before "Tire2". Match floors
  // to tiers by name, and take a tier's number from GetTopicWaterfallCountry.
  std::optional<FloorsByTier> GetTopicWaterfallRewardFloor() const;
  std::optional<FloorsByTier> GetTopicWaterfallIntersFloor() const;
  std::optional<std::vector<std::string>> GetTopicWaterfallRewardAdUnits() const;
  std::optional<std::vector<std::string>> GetTopicWaterfallIntersAdUnits() const;
  // The count is the number before the bar of the request text and the check the one after it: 5
  // and 3 by default.
  int GetTopicWaterfallRewardPoolCount() const;
  int GetTopicWaterfallRewardPoolCheck() const;
  int GetTopicWaterfallIntersPoolCount() const;
  int GetTopicWaterfallIntersPoolCheck() const;

  // The raise of a returning player's level. The lists are pairs laid end to end: [a, b, c, d] for [[a, b], [c, d]].
  bool GetTopicWaterfallSupplementSwitch() const;
  // 9999 when the value is missing, so an absent setting does not read as 0 hours.
  int GetTopicWaterfallSupplementMinHour() const;
  // The size is always even, because pairs are added whole; the list is empty when the member is
  // missing or one of its pairs is malformed.
  std::vector<int> GetTopicWaterfallSupplementSessionConfig() const;
  std::vector<int> GetTopicWaterfallSupplementLevelConfig() const;
  std::vector<int> GetTopicWaterfallSupplementDayConfig() const;
};
